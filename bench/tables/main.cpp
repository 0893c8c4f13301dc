/*
 * Runs the cursor figures and then the query figures on stores in a temporary folder, and returns
 * the status they leave.
 */
#include "cursor_figures.h"
#include "platform/files/paths.h"
#include "query_figures.h"
#include "sample_table.h"
#include "support/figures.h"

#include <QTemporaryDir>

int main() {
    using namespace tavelorn;
    using namespace tavelorn::bench;

    const QTemporaryDir folder("/var/tmp/tavelorn-bench-XXXXXX"); // on a disk, which /tmp may not be
    if (!folder.isValid())
        throw Error(folder.errorString());
    setStartFolder(folder.path());

    reportCursorSpeed();
    reportCursorMemory();
    reportQuerySpeed();

    // Before folder is destroyed, which deletes the directory.
    Database::closeAll();
    return exitStatus();
}
