// Several reads asked at once. A store in a file answers each as soon as it is asked, and so reads them one
// by one; one on a server sends them together (postgres/reads_together.cpp), which saves a round trip each.

#include "platform/storage/store.h"

namespace tavelorn {

std::vector<std::vector<StoredRow>> Store::readTogether(const std::vector<TableRead>& reads) {
    std::vector<std::vector<StoredRow>> answers;
    answers.reserve(reads.size());
    for (const TableRead& read : reads)
        answers.push_back(read.rowCount ? readCounted(read.table, read.request, *read.rowCount)
                                        : this->read(read.table, read.request));
    return answers;
}

} // namespace tavelorn
