/*
 * Two fixed lookups by PropId in which any unlisted id gives 0; PropId 5 has a price but no skill
 * number.
 */
#include "Classes/shell/Prop.h"

#include "engine/base/Ref.h"

namespace qh {

Prop* Prop::create() { return makeAutoreleased<Prop>(); }

int Prop::getPrice(int propId) {
    switch (propId) {
    case 2: return 50;
    case 3: return 300;
    case 4: return 500;
    case 5: return 150;
    default: return 0;
    }
}

int Prop::getSkillId(int propId) {
    switch (propId) {
    case 2: return 1;
    case 3: return 2;
    case 4: return 3;
    default: return 0;
    }
}

} // namespace qh
