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

std::optional<QString> withTaggedText(const QString& text, const QString& name, const QString& value) {
    const QString opening = "<" + name.trimmed() + ">", closing = "</" + name.trimmed() + ">";
    const QString entry = opening + value + closing;
    QString changed = text;
    // The first opening tag to the first closing one, in any case and over any lines, as a hand-edited file
    // may have them.
    const qsizetype opened = nthIndexOf(text, opening, 1);
    const qsizetype closed = nthIndexOf(text, closing, 1);
    // A closing tag before the first opening one, or none after it, would be paired with the next entry
    // stored; an empty value would seem to read back, and every store after it would add another entry.
    if ((opened < 0) != (closed < 0) || closed < opened)
        return std::nullopt;
    if (opened >= 0)
        changed.replace(opened, closed + closing.size() - opened, entry);
    else
        changed += (text.isEmpty() || text.endsWith(u'\n') ? "" : "\r\n") + entry + "\r\n";
    if (taggedText(changed, name) != value)
        return std::nullopt;
    return changed;
}

} // namespace tavelorn
