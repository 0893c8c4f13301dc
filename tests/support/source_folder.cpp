#include "support/source_folder.h"

namespace tavelorn {

QString sourceFolder() {
    return SOURCE_FOLDER;
}

} // namespace tavelorn
