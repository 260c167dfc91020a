#include "Classes/shell/Carousel.h"

namespace qh {

int Carousel::wrap(int index, int size) { return ((index % size) + size) % size; }

int Carousel::slotEntry(int first, int slot, bool forward, int size) {
    const bool comesInBefore = !forward && slot == kSlotCount - 1;
    return wrap(comesInBefore ? first - 1 : first + slot, size);
}

int Carousel::turn(int first, bool forward, int size) { return wrap(first + (forward ? 1 : -1), size); }

int Carousel::centre(int first, int size) { return wrap(first + 1, size); }

} // namespace qh
