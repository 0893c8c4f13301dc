#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace tavelorn {

/// One text as the zero-ended bytes of code page 1250 at an address that stays put, for the records of a
/// mail call that hold pointers to their texts. The address lasts until the next setValue(), releaseString()
/// or the end of the object, so the holder of the records keeps it alive until the call has returned.
class PointToString {
public:
    explicit PointToString(const QString& text = {});
    PointToString(const PointToString&) = delete;
    PointToString& operator=(const PointToString&) = delete;

    /// Replaces the block by a new one; a failed allocation throws rather than leaving a null address.
    void setValue(const QString& text);
    /// 0 when it holds no block.
    std::uintptr_t getAddr() const { return reinterpret_cast<std::uintptr_t>(block_.get()); }
    std::size_t getAllocSize() const { return size_; }
    /// The whole block: the text's bytes and the zero byte; empty when there is none.
    QByteArray getValue() const;
    void releaseString();

private:
    std::unique_ptr<char[]> block_;
    std::size_t size_ = 0;
};

} // namespace tavelorn
