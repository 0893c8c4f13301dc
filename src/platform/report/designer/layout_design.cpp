/*
 * Holds a report layout as a list of rows and turns edits of bands, objects and variables into new
 * states that can be undone. A state is the rows, the comments after them, the selection and a
 * version; the rows are shared between states, so keeping many of them costs little. An operation
 * copies the current state, replaces the rows it touches through change(), insertRow() or
 * removeRows(), and hands the copy to commit(), which keeps it only if something differs. Rows
 * still equal to what was read are written back as their own source line. Places of bands are not
 * stored but summed from the heights on each call.
 */
#include "platform/report/designer/layout_design.h"

#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/formula/literal.h"
#include "platform/report/run.h"

#include <algorithm>

namespace tavelorn::report {
namespace {

// Counted in whole states, the oldest going first.
constexpr int undoDepth = 500;
// For both directions of an object other than a line; also how far from the right edge moving and
// adding keep an object's left side.
constexpr int leastSize = 100;
constexpr int newBandHeight = 2000;

// Parsed like text from a file. Its last newline leaves an empty piece after the split, which goes
// to the trailing lines and so comes back when the layout is written.
const QString newLayout =
    "settings expr=\"PAPERSIZE=9\" lmargin=5900 tmargin=5100 rmargin=5900 bmargin=4700\n"
    "band objcode=pageheader height=3000\n"
    "band objcode=detail height=2000\n"
    "band objcode=pagefooter height=2000\n";

// By value over the known fields, so a field that was changed and then set back counts as the
// same.
bool sameRow(const LayoutRow& a, const LayoutRow& b) {
    return std::ranges::all_of(
        layoutFields(), [&](const LayoutField& field) { return a.value(field.name) == b.value(field.name); });
}

bool isText(const LayoutRow& row) {
    return row.kind() == ObjectKind::Label || row.kind() == ObjectKind::Field;
}

/// Bands of which a layout has one; a group has as many as it likes.
bool isUnique(BandKind kind) {
    return kind != BandKind::GroupHeader && kind != BandKind::GroupFooter;
}

} // namespace

// Splits the text so that text() can join it again: "# a", a band and a final newline become a row
// with "# a" before it and one empty trailing line. Blank lines and comments belong to the row
// that follows them.
LayoutDesign::LayoutDesign(const QString& text, const QString& name) : name_(name) {
    parseLayout(text, name); // to name the line that cannot be read
    const QStringList lines = text.split(u'\n');
    // The first line decides for the rows that are written anew. The split is at \n alone, so rows
    // kept as they came still carry their own \r.
    if (lines.front().endsWith(u'\r'))
        lineEnd_ = "\r";
    QStringList above;
    for (const QString& line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#')) {
            above << line;
            continue;
        }
        // Each line is parsed alone, so that a row can be paired with its own source; a row has to
        // fit on one line.
        const LayoutRow row = parseLayout(line, name).rows.front();
        now_.rows.push_back(std::make_shared<const DesignRow>(
            DesignRow{.row = row, .source = line, .original = row, .before = std::move(above)}));
        // The list was moved into the row, so it is emptied before it gathers again.
        above.clear();
    }
    now_.trailing = std::move(above);
}

// A path without a file starts from the default layout; nothing is created there until save().
LayoutDesign LayoutDesign::read(const QString& path) {
    return fileExists(path) ? LayoutDesign(QString::fromUtf8(readBytes(path)), path)
                            : LayoutDesign(newLayout, path);
}

Layout LayoutDesign::layout() const {
    Layout layout{.name = name_, .rows = {}};
    for (const auto& each : now_.rows)
        layout.rows.push_back(each->row);
    return layout;
}

// Rows that are not printed are no objects: they are not hit, moved, shifted or removed with a
// band, but they stay in the layout and are written.
bool LayoutDesign::isObject(const LayoutRow& row) {
    switch (row.kind()) {
    case ObjectKind::Label:
    case ObjectKind::Line:
    case ObjectKind::Box:
    case ObjectKind::Field:
    case ObjectKind::Picture:
    case ObjectKind::Barcode: return row.isPrinted();
    default: return false;
    }
}

bool LayoutDesign::isShown(int index) const {
    const LayoutRow& shown = row(index);
    const bool band = shown.kind() == ObjectKind::Band || shown.kind() == ObjectKind::Variable;
    return isObject(shown) || (band && shown.isPrinted());
}

std::vector<int> LayoutDesign::variables() const {
    std::vector<int> rows;
    for (int index = 0; index < rowCount(); ++index) {
        if (row(index).kind() == ObjectKind::Variable && row(index).isPrinted())
            rows.push_back(index);
    }
    return rows;
}

// In row order, which is also the order down the page: heights of 3000, 2000 and 2000 give tops of
// 0, 3000 and 5000. The result is a snapshot; after a change of heights or rows it must be asked
// for again.
std::vector<BandArea> LayoutDesign::bands() const {
    std::vector<BandArea> areas;
    int top = 0;
    for (int index = 0; index < rowCount(); ++index) {
        const LayoutRow& band = row(index);
        if (band.kind() != ObjectKind::Band || !band.isPrinted())
            continue;
        areas.push_back({.row = index,
                         .kind = BandKind(band.number("objcode")),
                         .group = 0,
                         .top = top,
                         .height = band.number("height")});
        top += band.number("height");
    }
    // The p-th footer of n belongs to group n + 1 - p.
    const auto footers = int(std::ranges::count(areas, BandKind::GroupFooter, &BandArea::kind));
    // Headers count up and footers down, so that groups nest: with two of each, the headers are 1
    // and 2, the footers 2 and 1.
    int header = 0, footer = 0;
    for (BandArea& area : areas) {
        if (area.kind == BandKind::GroupHeader)
            area.group = ++header;
        else if (area.kind == BandKind::GroupFooter)
            area.group = footers - footer++;
    }
    return areas;
}

int LayoutDesign::height() const {
    const std::vector<BandArea> areas = bands();
    return areas.empty() ? 0 : areas.back().bottom();
}

// Between the margins. The sheet size is asked of a layout with the settings row alone; without
// such a row that layout is empty and no margins are taken off.
int LayoutDesign::width() const {
    Layout sheet{.name = {}, .rows = {}};
    if (const int settings = settingsRow(); settings >= 0)
        sheet.rows.push_back(row(settings));
    const int margins =
        sheet.rows.empty() ? 0 : row(settingsRow()).number("lmargin") + row(settingsRow()).number("rmargin");
    return sheetSize(sheet).width() - margins;
}

// A border belongs to the band below it: with heights of 3000 and 2000, 2999 is in band 0 and 3000
// in band 1. Above the first band and from the bottom of the last one down the result is -1.
int LayoutDesign::bandAt(int vpos) const {
    const std::vector<BandArea> areas = bands();
    for (std::size_t band = 0; band < areas.size(); ++band) {
        if (vpos >= areas[band].top && vpos < areas[band].bottom())
            return int(band);
    }
    return -1;
}

int LayoutDesign::settingsRow() const {
    for (int index = 0; index < rowCount(); ++index) {
        if (row(index).kind() == ObjectKind::Settings && row(index).isPrinted())
            return index;
    }
    return -1;
}

// From an index of a row to an index into bands(), two numberings that must not be mixed; -1 when
// the row is no printed band.
int LayoutDesign::bandOfRow(int index) const {
    const std::vector<BandArea> areas = bands();
    const auto found = std::ranges::find(areas, index, &BandArea::row);
    return found == areas.end() ? -1 : int(found - areas.begin());
}

// A band spans the whole width at its summed top. An object's vpos counts from the top of the
// first band, not of its own, which is why moving a band means changing its objects.
QRect LayoutDesign::box(int index) const {
    const int band = bandOfRow(index);
    if (band >= 0) {
        const BandArea area = bands()[std::size_t(band)];
        return {0, area.top, width(), area.height};
    }
    const LayoutRow& object = row(index);
    return {object.number("hpos"), object.number("vpos"), object.number("width"), object.number("height")};
}

// From the last row back, so that of overlapping objects the later one is hit.
int LayoutDesign::objectAt(QPoint place) const {
    for (int index = rowCount(); index-- > 0;) {
        if (!isObject(row(index)))
            continue;
        QRect area = box(index);
        // A line of height 100 is hit over 400 units.
        if (row(index).kind() == ObjectKind::Line) // thin: a little room each way to hit it
            area.adjust(-150, -150, 150, 150);
        if (area.contains(place))
            return index;
    }
    return -1;
}

bool LayoutDesign::isSelected(int index) const {
    return std::ranges::find(now_.selection, index) != now_.selection.end();
}

int LayoutDesign::selected() const {
    return now_.selection.size() == 1 ? now_.selection.front() : -1;
}

// With `adding` a selected row is taken out again. An index out of range, such as the -1 of
// objectAt(), leaves the selection alone. This makes no undo step, though states carry the
// selection that they had.
void LayoutDesign::select(int index, bool adding) {
    if (index < 0 || index >= rowCount())
        return;
    if (!adding)
        now_.selection = {index};
    else if (isSelected(index))
        std::erase(now_.selection, index);
    else
        now_.selection.push_back(index);
}

void LayoutDesign::selectNone() {
    now_.selection.clear();
}

// Earlier states share the row, so it is replaced by a copy and never altered in place. The new
// pointer alone counts as a change in commit(), so call this only when a value will differ. The
// copy keeps source and original, by which written() can tell a row that was set back.
LayoutRow& LayoutDesign::change(int index) {
    auto copy = std::make_shared<DesignRow>(*now_.rows[std::size_t(index)]);
    LayoutRow& changed = copy->row;
    now_.rows[std::size_t(index)] = std::move(copy);
    return changed;
}

// Rows are compared by pointer, which is quick and relies on change() being called only for real
// changes. A different selection alone is not kept, and an operation that did nothing leaves redo
// as it was.
void LayoutDesign::commit(State before) {
    const bool changed = before.rows != now_.rows || before.trailing != now_.trailing;
    if (!changed)
        return;
    undo_.push_back(std::move(before));
    if (undo_.size() > undoDepth)
        undo_.erase(undo_.begin());
    // Redo holds whole states, and going to one would drop the change just made.
    redo_.clear();
    // Counted apart from the state, so that a number is not used twice: after undoing from 3 to 2
    // the next edit becomes 4, not the 3 that save() may have recorded.
    now_.version = ++versions_;
}

// The objects move together by one distance, limited by the outermost of them, so their places
// relative to each other hold. Selected bands and variables are passed over.
void LayoutDesign::moveBy(QPoint delta) {
    std::vector<int> objects;
    std::ranges::copy_if(now_.selection, std::back_inserter(objects),
                         [this](int index) { return isObject(row(index)); });
    if (objects.empty())
        return;
    int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
    for (int index : objects) {
        left = std::min(left, row(index).number("hpos"));
        right = std::max(right, row(index).number("hpos"));
        top = std::min(top, row(index).number("vpos"));
        bottom = std::max(bottom, row(index).number("vpos"));
    }
    // Each keeps its top left corner on the page and its top in a band.
    const int dx = std::clamp(delta.x(), std::min(0, -left), std::max(0, width() - leastSize - right));
    // Zero is within both limits, so an object already outside is not pulled in, only kept from
    // going further: with a height of 7000 and a lowest top of 7200 the upper limit is 0, not
    // -201. It also keeps the lower limit from exceeding the upper one.
    const int dy = std::clamp(delta.y(), std::min(0, -top), std::max(0, height() - 1 - bottom));
    if (dx == 0 && dy == 0)
        return;
    State before = now_;
    for (int index : objects) {
        LayoutRow& object = change(index);
        object.set("hpos", object.number("hpos") + dx).set("vpos", object.number("vpos") + dy);
    }
    commit(std::move(before));
}

// Bands take only the height of `delta`, objects both sides, each stopping at its own least size.
void LayoutDesign::resizeBy(QSize delta) {
    State before = now_;
    // Bands from the bottom up, so that what one moves does not change where the next lies.
    std::vector<int> selection = now_.selection;
    std::ranges::sort(selection, std::greater());
    for (int index : selection) {
        const int band = bandOfRow(index);
        if (band >= 0) {
            setBandHeight(band, row(index).number("height") + delta.height());
            continue;
        }
        if (!isObject(row(index)))
            continue;
        // A level or upright line has no extent in one direction.
        const int least = row(index).kind() == ObjectKind::Line ? 0 : leastSize;
        const int width = std::max(least, row(index).number("width") + delta.width());
        const int height = std::max(least, row(index).number("height") + delta.height());
        // An object already at its least size gets no new row, and so no empty undo step.
        if (width != row(index).number("width") || height != row(index).number("height"))
            change(index).set("width", width).set("height", height);
    }
    commit(std::move(before));
}

// Down to the lowest end of the objects that start in the band, but no more than its present
// height, so an object hanging over the edge does not make it grow. In a band from 3000 to 5000,
// an object at 4000 with height 500 asks for 1500; with height 1800 it would be 2800 and counts as
// 2000.
int LayoutDesign::leastHeight(const BandArea& band) const {
    int least = 0;
    for (int index = 0; index < rowCount(); ++index) {
        const int vpos = row(index).number("vpos");
        if (isObject(row(index)) && vpos >= band.top && vpos < band.bottom())
            least = std::max(least, std::min(band.height, vpos - band.top + row(index).number("height")));
    }
    return least;
}

// Goes by the top of an object: one that starts above `vpos` and reaches past it stays. Objects
// below the last band move too.
void LayoutDesign::shiftBelow(int vpos, int by) {
    for (int index = 0; index < rowCount(); ++index) {
        if (isObject(row(index)) && row(index).number("vpos") >= vpos)
            change(index).set("vpos", row(index).number("vpos") + by);
    }
}

// Takes an index into bands() and leaves the commit to the caller. The area is read before the
// change, since the old bottom tells which objects follow: a band from 3000 to 5000 set to 2500
// moves everything from 5000 down by 500.
void LayoutDesign::setBandHeight(int band, int height) {
    const BandArea area = bands()[std::size_t(band)];
    height = std::max(height, leastHeight(area));
    if (height == area.height)
        return;
    change(area.row).set("height", height);
    shiftBelow(area.bottom(), height - area.height);
}

// Whatever throws does so before the state is touched.
int LayoutDesign::addObject(ObjectKind kind, QPoint place) {
    if (bands().empty())
        throw Error("Sestava nemá žádný pás, do kterého by šel objekt vložit.");
    LayoutRow object(kind);
    // A place off the page is brought to its nearest edge, leaving the least size free at the
    // right.
    object.set("hpos", std::clamp(place.x(), 0, std::max(0, width() - leastSize)))
        .set("vpos", std::clamp(place.y(), 0, height() - 1));
    // In the style of the text that the layout has: the last one is as good a model as any.
    const LayoutRow* model = nullptr;
    for (const auto& each : now_.rows) {
        if (isText(each->row) && each->row.isPrinted())
            model = &each->row;
    }
    const int fontSize = model && model->number("fontsize") > 0 ? model->number("fontsize") : 9;
    // A barcode counts as an object once it is in a layout, but it cannot be added here and ends
    // in the default case.
    switch (kind) {
    case ObjectKind::Label:
    case ObjectKind::Field:
        // The height follows the font: size 9 gives 1800.
        object.set("expr", kind == ObjectKind::Label ? "'Text'" : "''")
            .set("width", 10'000)
            .set("height", fontSize * 200)
            .set("fontsize", fontSize);
        if (model) {
            for (const QString field : {"fontface", "penred", "pengreen", "penblue"})
                object.set(field, model->value(field));
        }
        break;
    case ObjectKind::Line:
        object.set("width", 10'000).set("height", 100).set("pensize", 1).set("penpat", 8);
        break;
    case ObjectKind::Box:
        object.set("width", 10'000).set("height", 3000).set("pensize", 1).set("penpat", 8);
        break;
    case ObjectKind::Picture: object.set("width", 6000).set("height", 6000).set("picture", "''"); break;
    default: throw Error("Takový objekt do sestavy vložit nelze.");
    }
    // As the last row, the new object is the first that objectAt() finds.
    State before = now_;
    insertRow(rowCount(), object);
    now_.selection = {rowCount() - 1};
    commit(std::move(before));
    return rowCount() - 1;
}

// The row has no source or original, so it is written from its fields. Selected rows from `at` on
// keep being selected under their new index: {3, 7} becomes {3, 8} when inserting at 5.
void LayoutDesign::insertRow(int at, const LayoutRow& row) {
    now_.rows.insert(now_.rows.begin() + at, std::make_shared<const DesignRow>(DesignRow{.row = row}));
    for (int& index : now_.selection) {
        if (index >= at)
            ++index;
    }
}

// Returns the row of the new band, or -1 with nothing changed when the layout already has its one
// band of that kind. Asking for a group footer adds the whole group, as does asking for a header.
// In the default layout the header goes in at 3000 and moves the detail to 5000; the footer then
// follows at 7000.
int LayoutDesign::addBand(BandKind kind) {
    if (kind == BandKind::GroupFooter)
        kind = BandKind::GroupHeader;
    const std::vector<BandArea> areas = bands();
    if (isUnique(kind) && std::ranges::find(areas, kind, &BandArea::kind) != areas.end())
        return -1;
    State before = now_;
    // After the last band that comes before it: a new group is the innermost, its header last of the headers
    // and its footer first of the footers.
    const auto insert = [this](BandKind which, bool afterSame) {
        // Asked anew, because the footer is placed after the header has moved rows and tops.
        const std::vector<BandArea> now = bands();
        int at = -1, top = 0;
        for (const BandArea& area : now) {
            // Relies on the numbers of the kinds following their order on the page. With
            // `afterSame` bands of the same kind are passed too.
            if (int(area.kind) < int(which) || (afterSame && area.kind == which)) {
                at = area.row + 1;
                top = area.bottom();
            }
        }
        if (at < 0) {
            // No band comes before it: it goes ahead of the first band, or in a layout without
            // bands behind the settings, or to the very start. Its top stays 0, so all objects
            // from there down make room.
            const auto settings = std::ranges::find_if(
                now_.rows, [](const auto& each) { return each->row.kind() == ObjectKind::Settings; });
            at = now.empty() ? int(settings == now_.rows.end() ? 0 : settings - now_.rows.begin() + 1)
                             : now.front().row;
        }
        LayoutRow band(ObjectKind::Band);
        band.set("objcode", int(which)).set("height", newBandHeight);
        if (which == BandKind::GroupHeader)
            band.set("expr", "''");
        // Objects belong to a band by their vpos, not by their row, so without this those below
        // would end up in the new band.
        shiftBelow(top, newBandHeight);
        insertRow(at, band);
        return at;
    };
    const int header = insert(kind, kind == BandKind::GroupHeader);
    if (kind == BandKind::GroupHeader)
        insert(BandKind::GroupFooter, false);
    now_.selection = {header};
    commit(std::move(before));
    return header;
}

int LayoutDesign::addVariable() {
    const std::vector<int> existing = variables();
    QString name;
    // Tries numbers until a name survives the comparison; clearing it sends the loop on. With
    // "Promenna1" and "promenna2" taken, the result is promenna3.
    for (int number = 1; name.isEmpty(); ++number) {
        name = QString("promenna%1").arg(number);
        for (int index : existing) {
            if (row(index).text("name").trimmed().compare(name, Qt::CaseInsensitive) == 0)
                name.clear();
        }
    }
    LayoutRow variable(ObjectKind::Variable);
    variable.set("name", name).set("expr", "0");
    // Beside the others, or after the bands, which is where layouts keep them.
    int at = existing.empty() ? 0 : existing.back() + 1;
    if (existing.empty()) {
        for (const BandArea& band : bands())
            at = std::max(at, band.row + 1);
    }
    State before = now_;
    insertRow(at, variable);
    now_.selection = {at};
    commit(std::move(before));
    return at;
}

// Removes a band with the objects that start in it and closes the gap. Rows are first only
// gathered, as erasing one at once would make the other indices wrong.
void LayoutDesign::removeSelected() {
    State before = now_;
    std::vector<int> bandsGone, rows;
    std::vector<BandArea> areas = bands();
    for (int index : now_.selection) {
        const int band = bandOfRow(index);
        if (band < 0) {
            // Rows the designer does not show, such as the settings, stay even when selected.
            if (isShown(index))
                rows.push_back(index);
            continue;
        }
        bandsGone.push_back(band);
        // A group's header and footer go together.
        const BandArea& area = areas[std::size_t(band)];
        if (area.group > 0) {
            for (std::size_t other = 0; other < areas.size(); ++other) {
                if (areas[other].group == area.group && areas[other].kind != area.kind)
                    bandsGone.push_back(int(other));
            }
        }
    }
    // From the bottom up, so that the areas taken at the start still hold. Removing 0 to 3000
    // first would lift the objects of a band at 3000 out of the range where they are looked for
    // next. A header and footer both selected name each other, hence the duplicates.
    std::ranges::sort(bandsGone, std::greater());
    bandsGone.erase(std::ranges::unique(bandsGone).begin(), bandsGone.end());
    for (int band : bandsGone) {
        const BandArea& area = areas[std::size_t(band)];
        rows.push_back(area.row);
        for (int index = 0; index < rowCount(); ++index) {
            const int vpos = row(index).number("vpos");
            if (isObject(row(index)) && vpos >= area.top && vpos < area.bottom())
                rows.push_back(index);
        }
        shiftBelow(area.bottom(), -area.height);
    }
    removeRows(std::move(rows));
    now_.selection.clear();
    commit(std::move(before));
}

// From the last row back, so that erasing does not shift the indices still to come. Rows may be
// given twice, as an object selected along with its band is.
void LayoutDesign::removeRows(std::vector<int> rows) {
    std::ranges::sort(rows, std::greater());
    rows.erase(std::ranges::unique(rows).begin(), rows.end());
    for (int index : rows) {
        // Its comments stay, above what follows.
        const QStringList above = now_.rows[std::size_t(index)]->before;
        now_.rows.erase(now_.rows.begin() + index);
        if (above.isEmpty())
            continue;
        // The index now names the row that followed. Only its comments change, so it is still
        // written from its source. When neighbours go, the upper one's comments are put in front
        // later, which keeps their order.
        if (index < rowCount()) {
            auto next = std::make_shared<DesignRow>(*now_.rows[std::size_t(index)]);
            next->before = above + next->before;
            now_.rows[std::size_t(index)] = std::move(next);
        } else {
            now_.trailing = above + now_.trailing;
        }
    }
}

void LayoutDesign::set(int index, const QString& field, const Value& value) {
    set(index, {{field, value}});
}

// All fields make one undo step. The new values are gathered on a copy of the row, and if they
// equal the old ones no step arises.
void LayoutDesign::set(int index, const std::vector<std::pair<QString, Value>>& fields) {
    State before = now_;
    const int band = bandOfRow(index);
    LayoutRow changed = row(index);
    std::optional<int> bandHeight;
    for (const auto& [field, value] : fields) {
        // A band's height cannot simply be stored: setBandHeight() keeps it from cutting off
        // objects and moves those below.
        if (band >= 0 && field.toLower() == u"height")
            bandHeight = value.as<int>();
        else
            changed.set(field, value);
    }
    if (!sameRow(changed, row(index)))
        change(index) = changed;
    if (bandHeight)
        setBandHeight(band, *bandHeight);
    commit(std::move(before));
}

// States are swapped whole, so the selection and the version come back too.
void LayoutDesign::undo() {
    if (undo_.empty())
        return;
    redo_.push_back(std::move(now_));
    now_ = std::move(undo_.back());
    undo_.pop_back();
}

void LayoutDesign::redo() {
    if (redo_.empty())
        return;
    undo_.push_back(std::move(now_));
    now_ = std::move(redo_.back());
    redo_.pop_back();
}

// Without the \n, which text() puts between lines. A source line brings its own \r; a new one
// loses its last character, the line end, and gets the \r of the layout if it uses one.
QString LayoutDesign::written(const DesignRow& row) const {
    if (row.original && sameRow(row.row, *row.original))
        return row.source;
    QString line = layoutText(Layout{.name = {}, .rows = {row.row}});
    line.chop(1);
    return line + lineEnd_;
}

QString LayoutDesign::text() const {
    QStringList lines;
    for (const auto& each : now_.rows) {
        lines << each->before;
        lines << written(*each);
    }
    lines << now_.trailing;
    return lines.join(u'\n');
}

void LayoutDesign::save(const QString& path) {
    const QString folder = folderOf(path);
    if (!folder.isEmpty())
        makeFolder(folder);
    writeBytes(path, text().toUtf8());
    // Only after writing, so that a failure that throws leaves the design unsaved.
    savedVersion_ = now_.version;
}

// The first line with the name counts, whatever its case. A value that is no number gives 0; only
// a missing name gives nothing.
std::optional<int> printerSetting(const QString& settings, const QString& name) {
    for (const QString& line : settings.split(u'\n')) {
        if (line.section(u'=', 0, 0).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.section(u'=', 1).trimmed().toInt();
    }
    return std::nullopt;
}

// Keeps the line ends of the text and replaces the first line with the name. Otherwise the setting
// takes the place of an empty last line, so "A=1\n" gains no blank line in between, and empty
// settings become just the new line.
QString withPrinterSetting(const QString& settings, const QString& name, int value) {
    const QString lineEnd = settings.contains("\r\n") ? "\r\n" : "\n";
    QStringList lines = settings.split(lineEnd);
    const QString line = name + u'=' + QString::number(value);
    const auto found = std::ranges::find_if(lines, [&](const QString& each) {
        return each.section(u'=', 0, 0).trimmed().compare(name, Qt::CaseInsensitive) == 0;
    });
    if (found != lines.end())
        *found = line;
    else if (!lines.isEmpty() && lines.back().isEmpty())
        lines.back() = line;
    else
        lines << line;
    return lines.join(lineEnd);
}

// Makes a copy that needs no data to be laid out: variables go, conditions are cleared, and a
// group's expression becomes a constant, so that its band stays a band with an expression.
// Settings and barcodes pass as they are.
Layout withoutData(const Layout& layout) {
    Layout shown{.name = layout.name, .rows = {}};
    for (LayoutRow row : layout.rows) {
        switch (row.kind()) {
        // Goes on with the next row, so the variable is not added below.
        case ObjectKind::Variable: continue;
        case ObjectKind::Band:
            row.set("supexpr", "").set("onentry", "");
            if (!row.text("expr").trimmed().isEmpty())
                row.set("expr", "''");
            break;
        case ObjectKind::Field:
            // A field becomes a label whose text is its expression, and falls through to lose its
            // condition like other labels.
            row.set("objtype", int(ObjectKind::Label))
                .set("expr", literalOf(row.text("expr").trimmed()))
                .set("picture", "")
                .set("totaltype", 0);
            [[fallthrough]];
        case ObjectKind::Label:
        case ObjectKind::Line:
        case ObjectKind::Box: row.set("supexpr", ""); break;
        case ObjectKind::Picture:
            // A box of the same place and size stands for the picture.
            row.set("objtype", int(ObjectKind::Box)).set("picture", "").set("supexpr", "");
            break;
        default: break;
        }
        shown.rows.push_back(std::move(row));
    }
    return shown;
}

QString bandCaption(const BandArea& band) {
    switch (band.kind) {
    case BandKind::Title: return "Úvod sestavy";
    case BandKind::PageHeader: return "Záhlaví stránky";
    case BandKind::ColumnHeader: return "Záhlaví sloupců";
    case BandKind::GroupHeader: return QString("Záhlaví skupiny %1").arg(band.group);
    case BandKind::Detail: return "Detail";
    case BandKind::GroupFooter: return QString("Zápatí skupiny %1").arg(band.group);
    case BandKind::ColumnFooter: return "Zápatí sloupců";
    case BandKind::PageFooter: return "Zápatí stránky";
    case BandKind::Summary: return "Závěr sestavy";
    }
    // bands() casts the number in the layout without checking it, so a kind outside the list can
    // come here.
    return QString("Pás %1").arg(int(band.kind));
}

} // namespace tavelorn::report
