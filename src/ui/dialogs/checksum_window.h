#pragma once

#include "platform/forms/window.h"

namespace tavelorn {

/// Computes the checksum of a file. Code that needs only the number has platform/files/checksums.h.
class crcwin : public Window {
public:
    enum Kind { Adler32 = 1, Crc32 = 2 };

    explicit crcwin(const QString& file = {}, int kind = Adler32);

    /// What the button "Kontrolovat" does.
    void compute();
    /// The last checksum, as decimal text.
    const QString& rescrcstr() const { return rescrcstr_; }

private:
    Layout layout() override;
    void browse();

    QString cil_;
    int crctyp_;
    QString rescrcstr_;
};

} // namespace tavelorn
