#pragma once

#include <QString>

namespace tavelorn {

/// The root of the source tree, for tests that read data/ or docs/. Absolute, without a separator at the end.
QString sourceFolder();

} // namespace tavelorn
