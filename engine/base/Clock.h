// Wall clock and local date. The game asks this, never the system, so tests
// and the headless host can set the day.
#pragma once

#include <memory>

namespace qh {

struct LocalDate {
    int yearsSince1900 = 0;
    int month = 0; ///< 0 for January
    int day = 1;   ///< day of the month, 1..31
};

class Clock {
public:
    virtual ~Clock() = default;
    /// Seconds since the epoch.
    virtual double now() const = 0;
    virtual LocalDate today() const = 0;

    static Clock& shared();
    /// Installs a clock (null restores the system clock).
    static void install(std::unique_ptr<Clock> clock);
};

class SystemClock : public Clock {
public:
    double now() const override;
    LocalDate today() const override;
};

/// A clock that stands still until told otherwise.
class FixedClock : public Clock {
public:
    explicit FixedClock(double seconds = 0, LocalDate date = {}) : seconds_(seconds), date_(date) {}
    double now() const override { return seconds_; }
    LocalDate today() const override { return date_; }
    void set(double seconds) { seconds_ = seconds; }
    void setDate(LocalDate date) { date_ = date; }

private:
    double seconds_;
    LocalDate date_;
};

} // namespace qh
