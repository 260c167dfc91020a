// A cell of the ranking table: it holds one row layer under tag 10086.
#pragma once

#include "engine/ui/TableViewCell.h"

namespace qh {

class ChallengeModeOverCeilLayer;

class ChallengeModeOverCeil : public TableViewCell {
public:
    static constexpr int kRowTag = 10086;

    /// A cell showing the row of the shared ranking list at the index.
    static ChallengeModeOverCeil* create(int index) { return makeAutoreleased<ChallengeModeOverCeil>(index); }
    const char* className() const override { return "ChallengeModeOverCeil"; }

    ChallengeModeOverCeilLayer* getRow() const;

protected:
    template <typename T, typename... Args> friend T* makeAutoreleased(Args&&... args);
    explicit ChallengeModeOverCeil(int index);
};

} // namespace qh
