/*
 * Cuts a text at commas, semicolons and blanks, exchanges the pieces that equal an old code and
 * keeps the delimiters.
 */
#include "maintenance/vatcodes/substitution.h"

namespace tavelorn {
namespace {

bool boundsACode(QChar character) {
    return character == u',' || character == u';' || character == u' ';
}

QString substituted(QString code, const Substitutions& list) {
    for (const auto& [old, replacement] : list)
        if (code == old.trimmed())
            code = replacement.trimmed();
    return code;
}

} // namespace

QString replaceWholeCodes(const QString& value, const Substitutions& list) {
    QString result;
    result.reserve(value.size());
    qsizetype start = 0;
    // The loop runs one step past the last character, so that the end of the value closes the last
    // piece like a delimiter would.
    for (qsizetype at = 0; at <= value.size(); ++at) {
        if (at < value.size() && !boundsACode(value[at]))
            continue;
        result += substituted(value.mid(start, at - start), list);
        if (at < value.size())
            result += value[at];
        start = at + 1;
    }
    return result;
}

} // namespace tavelorn
