#include "ui/controls/text_block.h"

#include "platform/values/code_page.h"

#include <cstring>

namespace tavelorn {

PointToString::PointToString(const QString& text) {
    setValue(text);
}

void PointToString::setValue(const QString& text) {
    const QByteArray bytes = encode(text);
    // The new block is made while the old one still stands, so that a new value never reuses the old address
    // that a record may still hold.
    auto block = std::make_unique<char[]>(bytes.size() + 1);
    std::memcpy(block.get(), bytes.constData(), bytes.size());
    block[bytes.size()] = '\0';
    block_ = std::move(block);
    size_ = bytes.size() + 1;
}

QByteArray PointToString::getValue() const {
    return block_ ? QByteArray(block_.get(), qsizetype(size_)) : QByteArray();
}

void PointToString::releaseString() {
    block_.reset();
    size_ = 0;
}

} // namespace tavelorn
