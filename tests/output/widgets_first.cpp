// This program both prints into PDF files and works windows. Printing alone would start Qt without its
// widgets, which cannot be added later, so the widgets start first.

#include "platform/forms/desktop.h"

#include <gtest/gtest.h>

namespace tavelorn {
namespace {

class OutputWidgetsFirst : public testing::Environment {
    void SetUp() override { const Desktop desktop; }
};

[[maybe_unused]] const testing::Environment* const widgetsFirst =
    testing::AddGlobalTestEnvironment(new OutputWidgetsFirst);

} // namespace
} // namespace tavelorn
