#pragma once

#include "consistency/catalogue.h"
#include "platform/tables/cursor.h"
#include "ui/windows/mainform.h"

namespace tavelorn {

/// Runs one consistency test on the open firm, or all of them, and lists what was found.
class sykontroly : public mainform {
public:
    /// The name of a test; empty for all.
    explicit sykontroly(const QString& test = {});

private:
    Layout layout() override;
    bool init() override;

    void run();
    void list(const consistency::TestDescription& test, const Findings& findings);
    void showReport();

    std::span<const consistency::TestDescription> tests_;
    QString rozsah_;
    bool opravit_ = false;

    Cursor findings_;
    QString summary_;
    QString report_;
};

} // namespace tavelorn
