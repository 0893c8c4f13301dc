#include "platform/values/tagged_text.h"

namespace tavelorn {
namespace {

qsizetype nthIndexOf(const QString& text, const QString& tag, int n) {
    qsizetype at = -1;
    do
        at = text.indexOf(tag, at + 1, Qt::CaseInsensitive);
    while (at >= 0 && --n > 0);
    return at;
}

} // namespace

QString taggedText(const QString& text, const QString& name, int n) {
    const QString opening = "<" + name.trimmed() + ">";
    const qsizetype opened = nthIndexOf(text, opening, n);
    const qsizetype closed = nthIndexOf(text, "</" + name.trimmed() + ">", n);
    if (opened < 0 || closed < opened)
        return {};
    const qsizetype begin = opened + opening.size();
    return text.mid(begin, closed - begin);
}

} // namespace tavelorn
