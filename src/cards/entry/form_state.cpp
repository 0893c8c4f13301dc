/*
 * Carries what an entry window's controls hold over to its next opening through a text file of the
 * user. Writing turns each kept control into a line of path and literal; reading splits the line,
 * looks the control up, parses the literal and fits it to the control's type before setting it.
 * Both directions share the path elements, the value suffix and the literal forms, so a change on
 * one side needs its match on the other.
 */
#include "cards/entry/form_state.h"

#include "core/context/session.h"
#include "core/context/shared_tables.h"
#include "handles/sylusk.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/forms/forms.h"
#include "platform/values/czech.h"
#include "platform/values/text.h"

#include <QRegularExpression>

namespace tavelorn {
namespace {

/// What stands for the window in the paths, and for its one form.
const QString windowElement = "THISFORMSET";
const QString formElement = "form1";
const QString valueSuffix = ".value";
constexpr int longestLine = 1024;

// Three decimals exactly, as stateLiteral writes them: 12.500 is a number here, 12.5 and 12 are
// not.
const QRegularExpression numberLiteral(R"(^-?\d+\.\d{3}$)");
const QRegularExpression dateLiteral(R"re(^CTOD\("([^"]*)"\)$)re");
const QRegularExpression dateTimeLiteral(R"re(^CTOT\("([^"]*)"\)$)re");

QString quoted(const QString& text) {
    return u'"' + text + u'"';
}

/// A text box of one line, a combo or a choice; an edit box, a grid and what stands in one keep nothing.
bool keepsValue(const Control& control) {
    // The whole chain of parents is climbed, so a box nested at any depth in a grid is left out
    // before its own type is looked at.
    for (const Control* above = control.parent(); above; above = above->parent()) {
        if (dynamic_cast<const Grid*>(above))
            return false;
    }
    if (const auto* box = dynamic_cast<const TextBox*>(&control))
        return box->lines() <= 1;
    return dynamic_cast<const Choice*>(&control) != nullptr;
}

/// The control's place below the window: "form1.vcislo".
QString memberPath(const Window& window, const Control& control) {
    // A window at "w" and a control at "w.vcislo" leave "vcislo". Testing with the dot keeps a
    // path such as "wx.vcislo" whole.
    const QString full = control.path(), above = window.path();
    const QString below = full.startsWith(above + u'.') ? full.mid(above.size() + 1) : full;
    return windowElement + u'.' + formElement + u'.' + below;
}

/// The control that a path names, when it keeps a value.
Control* controlAt(const Window& window, const QString& path) {
    const QString start = windowElement + u'.' + formElement + u'.';
    if (!path.startsWith(start, Qt::CaseInsensitive))
        return nullptr;
    // The same test as in writing, so a line can set only a control that writeFormState would also
    // have written.
    Control* control = window.find(path.mid(start.size()).toLower());
    return control && keepsValue(*control) ? control : nullptr;
}

/// A logical box takes back the text that it was written as.
std::optional<Value> asValueOf(const Control& control, const Value& value) {
    const ValueType wanted = control.value().type();
    if (value.type() == wanted)
        return value;
    // A logical value is written in quotes and therefore parsed as text; only the control's own
    // type tells it apart from a text box that really holds ".T.". Any other mismatch, such as a
    // number for a text box, gives nothing.
    if (wanted == ValueType::Logical && value.is(ValueType::Text) &&
        (value.text() == u".T." || value.text() == u".F."))
        return Value(value.text() == u".T.");
    return std::nullopt;
}

} // namespace

QString stateLiteral(const Value& value) {
    switch (value.type()) {
    case ValueType::Number:
        return value.number().toString(3);
    case ValueType::Date:
        return "CTOD(" + quoted(czech::date(value.date())) + ")";
    case ValueType::DateTime:
        return "CTOT(" + quoted(czech::dateTime(value.dateTime())) + ")";
    case ValueType::Logical:
        return quoted(value.logical() ? ".T." : ".F.");
    default:
        // The quotes keep a text of digits from being read back as a number: the text 12.500 goes
        // out as "12.500" and returns as text.
        return quoted(value.toDisplay());
    }
}

std::optional<Value> parseStateLiteral(QStringView literal) {
    const QString text = literal.toString();
    if (numberLiteral.match(text).hasMatch()) {
        if (const std::optional<Decimal> number = Decimal::parse(text))
            return Value(*number);
        return std::nullopt;
    }
    if (const QRegularExpressionMatch date = dateLiteral.match(text); date.hasMatch()) {
        if (const std::optional<Date> parsed = czech::parseDate(date.captured(1)))
            return Value(*parsed);
        return std::nullopt;
    }
    if (const QRegularExpressionMatch moment = dateTimeLiteral.match(text); moment.hasMatch()) {
        if (const std::optional<DateTime> parsed = czech::parseDateTime(moment.captured(1)))
            return Value(*parsed);
        return std::nullopt;
    }
    // The length is tested because a single quote mark both starts and ends with one. Two quote
    // marks alone give an empty text, and a quote mark inside refuses the literal.
    if (text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"') && !text.mid(1, text.size() - 2).contains(u'"'))
        return Value(text.mid(1, text.size() - 2));
    return std::nullopt;
}

QString formStateFile() {
    // A blank login in the user's row falls back to the name held by the session.
    const QString login = userRow()[sylusk::uzjmeno].trimmed();
    return asFolder(session().gpatht) + upper(login.isEmpty() ? session().gaktjmeno.trimmed() : login) + ".SET";
}

void writeFormState(const Window& window, const QString& name) {
    QString lines;
    for (Control* control : window.content().all()) {
        if (keepsValue(*control))
            lines += name + u':' + memberPath(window, *control) + valueSuffix + u'=' +
                     stateLiteral(control->value()) + "\r\n";
    }
    if (!lines.isEmpty())
        appendText(formStateFile(), lines);
}

void readFormState(Window& window, const QString& name) {
    const QString file = formStateFile();
    if (!fileExists(file))
        return;
    const QString start = name + u':';
    for (const QString& whole : readText(file).split(u'\n')) {
        // The cut comes before parsing, so a quoted text that loses its closing quote to it is no
        // longer a literal and is passed over.
        QString line = whole.left(longestLine);
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (!line.startsWith(start, Qt::CaseInsensitive))
            continue;
        // The first equals sign divides the line; later ones belong to the literal, as in "a=b".
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        // For the window name okno, the line okno:THISFORMSET.form1.vcislo.value="A1" gives
        // THISFORMSET.form1.vcislo.value here; without its suffix, controlAt finds vcislo by it.
        const QString member = line.mid(start.size(), equals - start.size());
        if (!member.endsWith(valueSuffix, Qt::CaseInsensitive))
            continue;
        Control* control = controlAt(window, member.chopped(valueSuffix.size()));
        const std::optional<Value> literal = parseStateLiteral(QStringView(line).mid(equals + 1));
        if (!control || !literal)
            continue;
        if (const std::optional<Value> value = asValueOf(*control, *literal))
            control->setValue(*value);
    }
    removeFile(file);
}

} // namespace tavelorn
