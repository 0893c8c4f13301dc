/*
 * Turns a scope clause into a DataScope by cutting the text at its keywords. The clause is scanned
 * once for keywords outside quotes and brackets, and the text between one keyword and the next
 * becomes the formula of the first. A clause that opens with none of the keywords is taken whole
 * as a condition.
 */
#include "platform/report/banded/banded.h"

namespace tavelorn::report {
namespace {

/// The clause's words REST, WHILE and FOR where they stand outside quotes and brackets, each with where
/// its text begins.
struct Keyword {
    QString word;
    qsizetype at, textFrom;
};

std::vector<Keyword> keywordsOf(const QString& clause) {
    static const QStringList words{"REST", "WHILE", "FOR"};
    std::vector<Keyword> found;
    QChar quote;
    int depth = 0;
    for (qsizetype i = 0; i < clause.size(); ++i) {
        const QChar c = clause[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'[') {
            // Square brackets act as a third pair of quotes: up to the closing one everything,
            // parentheses included, is passed over.
            quote = u']';
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (depth == 0 && c.isLetter() && (i == 0 || clause[i - 1].isSpace())) {
            for (const QString& word : words) {
                // A field may be called so: REST is a keyword only where the clause begins.
                if (word == u"REST" && i != 0)
                    continue;
                const qsizetype end = i + word.size();
                if (clause.mid(i, word.size()).compare(word, Qt::CaseInsensitive) == 0 &&
                    (end == clause.size() || clause[end].isSpace())) {
                    found.push_back({word, i, end});
                    // The loop's own step then resumes right after the word.
                    i = end - 1;
                    break;
                }
            }
        }
    }
    return found;
}

} // namespace

DataScope DataScope::parse(const QString& clause) {
    const QString text = clause.trimmed();
    DataScope scope;
    if (text.isEmpty())
        return scope;
    const QString upper = text.toUpper();
    if (!upper.startsWith("FOR ") && !upper.startsWith("REST") && !upper.startsWith("WHILE ")) {
        scope.condition = Formula(text);
        return scope;
    }
    const std::vector<Keyword> keywords = keywordsOf(text);
    for (std::size_t k = 0; k < keywords.size(); ++k) {
        const Keyword& keyword = keywords[k];
        // In "REST WHILE a=1 FOR b=2" WHILE stands at 5, its text begins at 10 and FOR is at 15,
        // so its part is "a=1" once trimmed. The last keyword's part runs to the end of the
        // clause, and a keyword given twice keeps its later formula.
        const qsizetype end = k + 1 < keywords.size() ? keywords[k + 1].at : text.size();
        const QString part = text.mid(keyword.textFrom, end - keyword.textFrom).trimmed();
        if (keyword.word == u"REST") {
            scope.fromCurrent = true;
        } else if (keyword.word == u"WHILE") {
            scope.fromCurrent = true;
            scope.whileHolds = Formula(part);
        } else {
            scope.condition = Formula(part);
        }
    }
    return scope;
}

OutputNotCreated::OutputNotCreated(const QString& path)
    : Error(QString("Soubor %1 nelze vytvořit.").arg(path)), path(path) {}

} // namespace tavelorn::report
