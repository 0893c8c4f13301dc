#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace tavelorn {

/// The first line of every exchange message.
inline const QString messageDeclaration = R"(<?xml version="1.0" encoding="Windows-1250" standalone="yes"?>)";

/// One element of a message, from its "<" to the first ">" outside a quoted value.
struct Element {
    QStringView text;
    /// Up to the first blank, "=", "/" or ">".
    QString name;
    qsizetype end = 0; ///< where the text after the element begins
};

/// The next element at or after `from`; nothing when no element begins there. An element whose ">" is missing
/// runs to the end.
std::optional<Element> nextElement(QStringView message, qsizetype from);

/// The quoted value after the first "=" of a head or short element, and the text after it up to ">" trimmed.
std::pair<QString, QString> headOf(QStringView element);
/// The value of one attribute of a short element ("SOUBOR" of CISL1AKT); nothing when it lacks it.
std::optional<QString> attributeOf(QStringView element, const QString& name);
/// The pairs of names and quoted values of a row element, in order.
std::vector<std::pair<QString, QString>> attributesOf(QStringView element);
/// The same pairs, each given to `take` as it is read, the name as it stands: for the rows of a long answer.
template <class Take>
void forEachAttribute(QStringView element, Take&& take) {
    // By hand rather than by indexOf: names and most values are a few characters long, shorter than a call.
    const auto find = [element](qsizetype from, char16_t wanted) {
        for (qsizetype at = from; at < element.size(); ++at)
            if (element[at] == wanted)
                return at;
        return qsizetype(-1);
    };
    qsizetype at = find(0, u' ');
    while (at >= 0 && at < element.size()) {
        const qsizetype equals = find(at, u'=');
        const qsizetype quote = equals < 0 ? -1 : find(equals, u'"');
        if (quote < 0)
            break;
        const qsizetype close = find(quote + 1, u'"');
        if (close < 0)
            break; // a value that is never closed is no value
        take(element.sliced(at, equals - at).trimmed(), element.sliced(quote + 1, close - quote - 1));
        at = close + 1;
    }
}

/// Appends a piece to the answer being written: on a new line unless `sameLine`. Nothing is written while no
/// answer is open.
void ZAPIS_DATA_DO_SB(const QString& piece, bool sameLine = false);

/// The answer that ZAPIS_DATA_DO_SB writes to, for as long as this lives.
class AnswerFile {
public:
    explicit AnswerFile(QString path);
    ~AnswerFile();
    AnswerFile(const AnswerFile&) = delete;
    AnswerFile& operator=(const AnswerFile&) = delete;

    void append(const QString& piece);
    /// Writes the answer, replacing a file of that name, without waiting for the disk: the server reads it
    /// back for the client that asked, and after a crash nobody can ask for it any more.
    void write();

private:
    QString path_;
    QString text_;
    AnswerFile* outer_;
};

} // namespace tavelorn
