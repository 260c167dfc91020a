#include "Classes/challenge/ChallengeModeOverCeil.h"

#include "Classes/challenge/ChallengeModeOverCeilLayer.h"

namespace qh {

ChallengeModeOverCeil::ChallengeModeOverCeil(int index) {
    ChallengeModeOverCeilLayer* row = ChallengeModeOverCeilLayer::create(index);
    setContentSize(row->getContentSize());
    addChild(row, 0, kRowTag);
    row->setVisible(true);
}

ChallengeModeOverCeilLayer* ChallengeModeOverCeil::getRow() const {
    return static_cast<ChallengeModeOverCeilLayer*>(getChildByTag(kRowTag));
}

} // namespace qh
