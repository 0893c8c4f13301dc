#pragma once

#include "ui/windows/mainform.h"

#include <memory>

namespace tavelorn {

class Timer;

/// What the two print managers share as windows: the modal "Správce tisku" over a condition written with
/// FOR, and the way it goes after an output: a notice of TISKWAIT seconds, then hidden for TISKTIME before it
/// closes, so that a caller still reads what it chose.
class PrintManagerWindow : public mainform {
public:
    explicit PrintManagerWindow(const QString& condition);
    ~PrintManagerWindow() override;

    void finish();
    void waitAMoment();
    void zavrit();

    QString basefor;   ///< the condition, with FOR
    int waitcas = 0;   ///< seconds of the notice after an output
    int tisktime_ = 0; ///< milliseconds until the hidden manager goes

protected:
    /// TISKTIME (in seconds below 20, else in milliseconds) and TISKWAIT of the whole system.
    void readClosingSettings();

private:
    std::unique_ptr<Timer> release_;
};

} // namespace tavelorn
