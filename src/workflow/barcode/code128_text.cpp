/*
 * Encodes the text two characters at a time, so digits are packed only when a pair starts at an
 * even position: "A12" becomes "BA12", because "A1" is no pair of digits.
 */
#include "workflow/barcode/code128_text.h"

#include "platform/formula/registry.h"

namespace tavelorn {
namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

QString Kod128(const QString& text) {
    const QString input = text.trimmed();
    QString out;
    bool inB = false;
    const auto toB = [&] {
        if (!inB)
            out += out.isEmpty() ? "B" : "&F";
        inB = true;
    };
    qsizetype at = 0;
    for (; at + 1 < input.size(); at += 2) {
        if (!isDigit(input[at]) || !isDigit(input[at + 1])) {
            toB();
        } else if (inB) {
            out += "&D";
            inB = false;
        }
        out += input.mid(at, 2);
    }
    // An odd last character goes in set B even if it is a digit: "12345" gives "C1234&F5".
    if (at < input.size()) {
        toB();
        out += input[at];
    }
    return out.startsWith(u'B') ? out : "C" + out;
}

void registerBarcodeText(Registry& names) {
    names.routine("Kod128", &Kod128);
}

} // namespace tavelorn
