// Groups the saves that one action makes (a settlement, a purchase, a prop
// use, a pet change) into one store batch: while a SaveBatch lives, every
// save through Player or DateManger joins it, and they land together when it
// ends, at the cost of one commit instead of one each. Batches nest; the
// outermost one lands the saves. When the store gives no batch the saves land
// one by one (logged). Depends on DateManger.
#pragma once

namespace qh {

class SaveBatch {
public:
    /// Opens the batch; the action names it in the log when it cannot be stored.
    explicit SaveBatch(const char* action);
    /// Lands the saves made since the batch opened.
    ~SaveBatch();
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;

private:
    const char* action_;
};

} // namespace qh
