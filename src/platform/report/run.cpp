/*
 * Runs a layout over the rows of the selected alias and measures what it prints into pages. The
 * layout is planned once into bands with their objects; then each row that meets the condition
 * foots and heads the groups that changed and prints the detail band. A band is evaluated,
 * arranged for texts that grew, and only then placed, since its height decides whether a new page
 * must start. Page breaks asked for by formulas are only noted and happen before a later band.
 * Fields that need the page count are filled in at the very end.
 */
#include "platform/report/run.h"

#include "platform/report/code128.h"
#include "platform/report/expression.h"
#include "platform/report/sheet.h"

#include "platform/files/files.h"
#include "platform/formula/mask.h"
#include "platform/formula/variables.h"
#include "platform/tables/work_areas.h"
#include "platform/values/text.h"

#include <QRegularExpression>
#include <QScopedValueRollback>

namespace tavelorn::report {
namespace {

Rgb colorOf(const LayoutRow& row, const QString& prefix) {
    return {row.number(prefix + "red"), row.number(prefix + "green"), row.number(prefix + "blue")};
}

// Also used by fillPageTotals(), so that a field filled in late looks like the others. A mask
// alone decides the form; without one a text loses its trailing spaces.
QString shown(const Value& value, const QString& mask) {
    if (!mask.isEmpty())
        return masked(value, mask);
    if (value.is(ValueType::Text))
        return trimmedRight(value.text());
    return value.toDisplay();
}

struct PlannedObject {
    ObjectKind kind;
    QRect design; ///< its top from the band's
    Expression value, when, picture;
    QString constant; ///< the text of a label
    QString mask;
    Font font;
    Rgb pen, fill;
    Pen linePen;
    Alignment alignment = Alignment::Left;
    bool stretches = false, floats = false;
    int total = 0;      ///< 1 count, 2 sum
    int resetGroup = 0; ///< 0 for the whole run
    // The formula names _PAGETOTAL, which is known only after the last page, so the text stays
    // empty until fillPageTotals().
    bool waitsForPageTotal = false;
    // The count or sum so far, advanced by accumulate() and cleared by resetFrom(); not used when
    // total is 0.
    Value accumulated;
};

struct PlannedBand {
    BandKind kind;
    int height = 0;
    Expression onEntry, when, group;
    // Printed again at the head of a page that starts while rows are printing.
    bool repeats = false;
    bool newPage = false; ///< a group that begins starts a page of its own
    std::vector<PlannedObject> objects;
};

struct ReportVariable {
    QString name;
    Expression value, initial;
    int total = 0;
    int resetGroup = 0;
    Value current;
};

/// A band as it printed, before it is placed on a page.
struct PrintedBand {
    int height = 0;
    std::vector<PageItem> items;
    /// Fields that wait for the page count: the item's index, and the field.
    std::vector<std::pair<std::size_t, const PlannedObject*>> waiting;
};

// A line has no box, so both its ends move; the other kinds keep their size.
void move(PageItem& item, QPoint by) {
    std::visit(
        [&](auto& each) {
            if constexpr (std::is_same_v<std::decay_t<decltype(each)>, LineItem>) {
                each.from += by;
                each.to += by;
            } else {
                each.box.translate(by);
            }
        },
        item);
}

struct PrintedObject;

// One pass of a layout. It keeps references to the layout, the document and the options, which
// must outlive it.
class Run {
public:
    // Page numbers go on from the pages that the document already holds: after 3 pages the first
    // new one is number 4. Planning happens here, so labels and masks are evaluated before go()
    // lends out the layout's variables.
    Run(const Layout& layout, Document& into, const RunOptions& options)
        : layout_(layout), document_(into), options_(options), sheet_(sheetOf(layout.settingsRow())),
          pageNumber_(int(into.pages.size())) {
        plan();
    }

    void go();

    /// The run that is printing now, whose formulas may ask it to eject the page.
    static inline Run* running = nullptr;
    // Only a request: ejectIfAsked() takes it up before the next band is placed, and the start of
    // a page drops it.
    bool ejectAsked = false;

private:
    void plan();
    PlannedObject planObject(const LayoutRow& row, int bandTop);
    PlannedBand* only(BandKind kind);

    void resetFrom(int group);
    void accumulate();
    std::optional<PrintedBand> print(PlannedBand* band);
    std::optional<PrintedObject> printObject(const PlannedObject& object);
    Value valueOf(const PlannedObject& object);

    int contentBottom() const;
    void place(PlannedBand* band);
    void placeDetail();
    void put(PrintedBand printed, QPoint at);
    void endRowOfColumns();
    void ejectIfAsked();
    void startPage();
    void endPage();
    void fillPageTotals();

    const Layout& layout_;
    Document& document_;
    const RunOptions& options_;
    Sheet sheet_;

    // headers_, footers_ and waiting_ point into these bands and their objects, so neither vector
    // may grow or shrink after plan().
    std::vector<PlannedBand> bands_;
    std::vector<PlannedBand*> headers_, footers_; ///< by group, outermost first
    std::vector<ReportVariable> variables_;

    int pageNumber_;
    // inData_ holds from the first page's start until the summary and lets startPage() repeat
    // group headers.
    bool pageOpen_ = false, inData_ = false, titleDone_ = false;
    bool framing_ = false; ///< printing what heads or foots a page, which ejects none
    // Where the next band goes: its top, the column of the next detail, and the tallest detail so
    // far in the current row of columns.
    int y_ = 0, column_ = 0, rowHeight_ = 0;
    // A field already on a page but still without text. It is found by indices, as the vectors of
    // pages and items move their contents when they grow.
    struct Waiting {
        std::size_t page, item;
        int pageNumber;
        const PlannedObject* field;
    };
    std::vector<Waiting> waiting_;
};

PlannedObject Run::planObject(const LayoutRow& row, int bandTop) {
    const QString& name = layout_.name;
    // The top is made relative to the band: a vpos of 5,000 in a band that begins at 3,000 gives
    // 2,000.
    PlannedObject object{.kind = row.kind(),
                         .design = QRect(row.number("hpos"), row.number("vpos") - bandTop,
                                         row.number("width"), row.number("height")),
                         .when = Expression(row.text("supexpr"), name)};
    object.font = {row.text("fontface").trimmed(), row.number("fontsize") > 0 ? row.number("fontsize") : 10,
                   row.number("fontstyle")};
    object.pen = colorOf(row, "pen");
    object.fill = colorOf(row, "fill");
    object.linePen = {row.number("pensize"), row.number("penpat"), object.pen};
    object.stretches = row.logical("stretch");
    object.floats = row.logical("float");
    const int offset = row.number("offset");
    object.alignment = offset == 1 ? Alignment::Right : offset == 2 ? Alignment::Centre : Alignment::Left;
    switch (object.kind) {
    // A label is evaluated once for the whole run, and printObject() then uses the finished text.
    case ObjectKind::Label: object.constant = shown(Expression(row.text("expr"), name).evaluate(), {}); break;
    case ObjectKind::Field:
        object.value = Expression(row.text("expr"), name);
        object.mask = row.text("picture").trimmed().isEmpty()
                          ? QString()
                          : Expression(row.text("picture"), name).evaluateAs<QString>();
        object.total = row.number("totaltype");
        // A resettotal of 6 is the outermost group and 7 the one inside it; 5 and lower give 0,
        // the whole run.
        object.resetGroup = row.number("resettotal") > 5 ? row.number("resettotal") - 5 : 0;
        object.waitsForPageTotal = object.value.text().contains("_PAGETOTAL", Qt::CaseInsensitive);
        break;
    case ObjectKind::Picture: object.picture = Expression(row.text("picture"), name); break;
    case ObjectKind::Barcode: object.value = Expression(row.text("expr"), name); break;
    default: break;
    }
    return object;
}

// Objects do not name their band; it follows from their vertical position. The rows are therefore
// sorted into bands and objects first, so that all band tops are known before any object is
// assigned.
void Run::plan() {
    std::vector<const LayoutRow*> bandRows, objectRows;
    for (const LayoutRow& row : layout_.rows) {
        if (!row.isPrinted())
            continue;
        switch (row.kind()) {
        case ObjectKind::Band: bandRows.push_back(&row); break;
        case ObjectKind::Label:
        case ObjectKind::Line:
        case ObjectKind::Box:
        case ObjectKind::Field:
        case ObjectKind::Picture:
        case ObjectKind::Barcode: objectRows.push_back(&row); break;
        case ObjectKind::Variable:
            variables_.push_back(
                {.name = row.text("name").trimmed(),
                 .value = Expression(row.text("expr"), layout_.name),
                 .initial = Expression(row.text("tag"), layout_.name),
                 .total = row.number("totaltype"),
                 .resetGroup = row.number("resettotal") > 5 ? row.number("resettotal") - 5 : 0});
            break;
        default: break;
        }
    }
    std::vector<int> tops;
    int top = 0;
    for (const LayoutRow* row : bandRows) {
        tops.push_back(top);
        bands_.push_back({.kind = BandKind(row->number("objcode")),
                          .height = row->number("height"),
                          .onEntry = Expression(row->text("onentry"), layout_.name),
                          .when = Expression(row->text("supexpr"), layout_.name),
                          .group = Expression(row->text("expr"), layout_.name),
                          .repeats = row->logical("norepeat"),
                          .newPage = row->logical("pagebreak")});
        top += row->number("height");
    }
    for (const LayoutRow* row : objectRows) {
        const int vpos = row->number("vpos");
        // Bands of heights 2,000, 3,000 and 1,000 have the tops 0, 2,000 and 5,000. A vpos of
        // 2,500 falls into the second band, one of exactly 5,000 into the third, and 6,000 or more
        // lies outside and throws.
        std::size_t band = 0;
        while (band + 1 < bands_.size() && vpos >= tops[band + 1])
            ++band;
        if (bands_.empty() || vpos >= top)
            throw LayoutError(layout_.name, row->text("expr"), "Objekt leží mimo pásy sestavy.");
        bands_[band].objects.push_back(planObject(*row, tops[band]));
    }
    // Pointers are taken only now, as adding a band could have moved the earlier ones. Footers
    // stand in the layout from the innermost group outwards, so each goes to the front and has the
    // same index as its header.
    for (PlannedBand& band : bands_) {
        if (band.kind == BandKind::GroupHeader)
            headers_.push_back(&band);
        else if (band.kind == BandKind::GroupFooter)
            footers_.insert(footers_.begin(), &band);
    }
    // go() indexes both lists by group, so they must be equally long.
    if (footers_.size() != headers_.size())
        throw LayoutError(layout_.name, {}, "Sestava nemá ke každé skupině záhlaví i zápatí.");
}

// The first band of the kind, or null when the layout has none, which print() takes as nothing to
// print.
PlannedBand* Run::only(BandKind kind) {
    for (PlannedBand& band : bands_) {
        if (band.kind == kind)
            return &band;
    }
    return nullptr;
}

void Run::resetFrom(int group) {
    // A group that begins (numbered from 1, the outermost) restarts what it and the groups inside it count;
    // group 0 is the whole run.
    for (ReportVariable& variable : variables_) {
        // When group 2 begins, what belongs to groups 2 and 3 restarts, while group 1 and totals
        // of the whole run (0) go on.
        if (group == 0 || (variable.resetGroup > 0 && variable.resetGroup >= group)) {
            const Value initial = variable.initial.isEmpty() ? Value(0) : variable.initial.evaluate();
            variable.current = variable.total > 0 && variable.initial.isEmpty() ? Value(0) : initial;
        }
    }
    for (PlannedBand& band : bands_) {
        for (PlannedObject& object : band.objects) {
            if (object.total > 0 && (group == 0 || (object.resetGroup > 0 && object.resetGroup >= group)))
                object.accumulated = Value(0);
        }
    }
}

// Called once for a row that meets the condition, after the resets and before the group headers
// print. A count in a group's header therefore already includes the group's first row and shows 1.
void Run::accumulate() {
    for (ReportVariable& variable : variables_) {
        if (variable.total == 1)
            variable.current = Value(variable.current.number() + 1);
        else if (variable.total == 2)
            variable.current = Value(variable.current.number() + variable.value.evaluateAs<Decimal>());
        else
            variable.current = variable.value.evaluate();
    }
    for (PlannedBand& band : bands_) {
        for (PlannedObject& object : band.objects) {
            if (object.total == 1)
                object.accumulated = Value(object.accumulated.number() + 1);
            else if (object.total == 2)
                object.accumulated = Value(object.accumulated.number() + object.value.evaluateAs<Decimal>());
        }
    }
}

Value Run::valueOf(const PlannedObject& object) {
    return object.total > 0 ? object.accumulated : object.value.evaluate();
}

/// An object as it printed, before the band is arranged.
struct PrintedObject {
    const PlannedObject* object;
    PageItem item;
    int growth = 0;                  ///< what a stretching text needed beyond its height
    std::vector<PageItem> more = {}; ///< drawn over the item, moving with it
};

// The longer side of the designed rectangle gives the direction, and the line runs through its
// middle: 100 wide and 2,000 high at left 500 gives an upright line at 550. The end is top plus
// height because QRect::bottom() is one less.
PageItem lineOf(const PlannedObject& object) {
    const QRect& r = object.design;
    if (r.height() > r.width()) {
        const int x = r.left() + r.width() / 2;
        return LineItem{.from = {x, r.top()}, .to = {x, r.top() + r.height()}, .pen = object.linePen};
    }
    const int y = r.top() + r.height() / 2;
    return LineItem{.from = {r.left(), y}, .to = {r.left() + r.width(), y}, .pen = object.linePen};
}

/// The bars on a white ground as wide as the object, with a quiet zone of ten modules at either side; the
/// modules are whole layout units, so that every bar of one width prints equally wide.
PrintedObject barcodeOf(const PlannedObject& object, const QString& marked, const QString& layout) {
    constexpr int quietZone = 10;
    std::vector<int> widths;
    // The encoder's error knows neither layout nor formula, so both are added here.
    try {
        widths = code128Widths(marked);
    } catch (const Error& error) {
        throw LayoutError(layout, object.value.text(), error.message());
    }
    int modules = 2 * quietZone;
    for (const int width : widths)
        modules += width;
    const QRect& box = object.design;
    // Rounded down to whole units. With 90 modules of bars and spaces and 20 of quiet zone, a box
    // 25,000 wide gives 25,000 / 110 = 227 units a module.
    const int module = box.width() / modules;
    if (module < 1)
        throw LayoutError(layout, object.value.text(),
                          QString("Čárový kód „%1“ se do šířky pole nevejde.").arg(marked));
    PrintedObject printed{&object, BoxItem{.box = box, .pen = {.pattern = 0}, .fill = {255, 255, 255}}};
    const Rgb ink = object.pen.isGiven() ? object.pen : Rgb{0, 0, 0};
    // Centres the bars, so that what rounding left over widens both quiet zones. In the same
    // example the bars take 90 * 227 = 20,430 units and begin 2,285 from the edge, a little more
    // than ten modules.
    int x = box.left() + (box.width() - (modules - 2 * quietZone) * module) / 2;
    for (std::size_t at = 0; at < widths.size(); ++at) {
        const int width = widths[at] * module;
        // Widths alternate between bar and space, beginning with a bar, so the even ones are
        // drawn. Pattern 0 leaves out the outline, which would make the bars wider.
        if (at % 2 == 0)
            printed.more.push_back(
                BoxItem{.box = QRect(x, box.top(), width, box.height()), .pen = {.pattern = 0}, .fill = ink});
        x += width;
    }
    return printed;
}

std::optional<PrintedObject> Run::printObject(const PlannedObject& object) {
    if (!object.when.holds())
        return std::nullopt;
    switch (object.kind) {
    case ObjectKind::Label:
    case ObjectKind::Field: {
        TextItem text{.box = object.design,
                      .font = object.font,
                      .pen = object.pen,
                      .fill = object.fill,
                      .alignment = object.alignment,
                      .wraps = object.stretches};
        int growth = 0;
        // A field that waits for the page total is not measured either, so it keeps its designed
        // height even if it stretches; the pages are already laid out when its text comes.
        if (!object.waitsForPageTotal) {
            text.text =
                object.kind == ObjectKind::Label ? object.constant : shown(valueOf(object), object.mask);
            if (object.stretches) {
                const int needed = measuredHeight(text.text, object.font, object.design.width(), true);
                // A text never shrinks its box: designed 2,000 high and needing 3,500 it grows by
                // 1,500, and needing 1,000 by 0.
                growth = std::max(0, needed - object.design.height());
                text.box.setHeight(object.design.height() + growth);
            }
        }
        return PrintedObject{&object, std::move(text), growth};
    }
    case ObjectKind::Line: return PrintedObject{&object, lineOf(object)};
    case ObjectKind::Box:
        return PrintedObject{&object,
                             BoxItem{.box = object.design, .pen = object.linePen, .fill = object.fill}};
    case ObjectKind::Picture:
        return PrintedObject{&object,
                             PictureItem{.box = object.design, .file = object.picture.evaluateAs<QString>()}};
    case ObjectKind::Barcode: return barcodeOf(object, object.value.evaluateAs<QString>(), layout_.name);
    default: return std::nullopt;
    }
}

/// A floating object goes down by what the stretching objects above it grew, and the band by the most that
/// any object grew or went down; stretching boxes and vertical lines reach down as far as the band grew.
PrintedBand arranged(std::vector<PrintedObject> objects, int designHeight) {
    // All tests use the designed positions, so the order of the objects does not matter. If a text
    // grew by 1,500 and another by 600, a floating object below both goes down by 1,500, the
    // larger and not the sum, and a band 5,000 high becomes at least 6,500.
    std::vector<int> shifts(objects.size(), 0);
    int bandGrowth = 0;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const PlannedObject& object = *objects[i].object;
        for (std::size_t j = 0; object.floats && j < objects.size(); ++j) {
            const PlannedObject& above = *objects[j].object;
            // Only an object that ends wholly above this one pushes it down; one beside it does
            // not, wherever the two stand across the band.
            if (j != i && above.stretches && above.design.bottom() < object.design.top())
                shifts[i] = std::max(shifts[i], objects[j].growth);
        }
        bandGrowth = std::max(bandGrowth, shifts[i] + objects[i].growth);
    }
    PrintedBand printed{.height = designHeight + bandGrowth, .items = {}, .waiting = {}};
    for (std::size_t i = 0; i < objects.size(); ++i) {
        PageItem& item = objects[i].item;
        move(item, {0, shifts[i]});
        // The object has already moved down by its shift, so it is lengthened only by the rest and
        // keeps its distance from the band's lower edge.
        if (objects[i].object->stretches && bandGrowth > 0) {
            if (auto* box = std::get_if<BoxItem>(&item))
                box->box.setHeight(box->box.height() + bandGrowth - shifts[i]);
            else if (auto* line = std::get_if<LineItem>(&item); line && line->from.x() == line->to.x())
                line->to.ry() += bandGrowth - shifts[i];
        }
        // Must come before the item is added, while the size of the list is still the index that
        // the item will get.
        if (objects[i].object->waitsForPageTotal)
            printed.waiting.emplace_back(printed.items.size(), objects[i].object);
        // The item goes before what is drawn over it, as with the white ground of a bar code and
        // its bars.
        printed.items.push_back(std::move(item));
        for (PageItem& over : objects[i].more) {
            move(over, {0, shifts[i]});
            printed.items.push_back(std::move(over));
        }
    }
    return printed;
}

// The entry formula runs before the band's condition is tested, so it runs even for a band that
// then does not print. Nothing is put on a page here; the caller does that once the height is
// known.
std::optional<PrintedBand> Run::print(PlannedBand* band) {
    if (!band)
        return std::nullopt;
    if (!band->onEntry.isEmpty())
        band->onEntry.evaluate();
    if (!band->when.holds())
        return std::nullopt;
    std::vector<PrintedObject> objects;
    for (const PlannedObject& object : band->objects) {
        if (std::optional<PrintedObject> printed = printObject(object))
            objects.push_back(std::move(*printed));
    }
    return arranged(std::move(objects), band->height);
}

// Both footers keep their designed height free, whether or not they print. A sheet 110,000 high
// with a bottom of 5,000 and footers of 3,000 and 1,000 leaves room down to 101,000.
int Run::contentBottom() const {
    int bottom = sheet_.size.height() - sheet_.bottom;
    for (const PlannedBand& band : bands_) {
        if (band.kind == BandKind::PageFooter || band.kind == BandKind::ColumnFooter)
            bottom -= band.height;
    }
    return bottom;
}

// Puts the band on the document's last page. Waiting fields change from an index in the band to
// one in the page: item 2 of a band that lands after 10 items becomes item 12.
void Run::put(PrintedBand printed, QPoint at) {
    Page& page = document_.pages.back();
    const std::size_t first = page.items.size();
    for (PageItem& item : printed.items) {
        move(item, at);
        page.items.push_back(std::move(item));
    }
    for (const auto& [index, field] : printed.waiting)
        waiting_.push_back({document_.pages.size() - 1, first + index, pageNumber_, field});
}

// Closes a row of columns that is begun but not full, so that a band of full width starts below
// its tallest detail.
void Run::endRowOfColumns() {
    if (column_ == 0)
        return;
    y_ += rowHeight_;
    column_ = rowHeight_ = 0;
}

/// A band that ejected has ended its page: the next one begins a new page, and prints with its number.
void Run::ejectIfAsked() {
    // The order of the tests matters: while a page's own bands print, the request is left
    // untouched; otherwise exchange() clears it, so one request ends one page. Without an open
    // page it is dropped.
    if (framing_ || !std::exchange(ejectAsked, false) || !pageOpen_)
        return;
    endPage();
    startPage();
}

void Run::place(PlannedBand* band) {
    ejectIfAsked();
    std::optional<PrintedBand> printed = print(band);
    if (!printed)
        return;
    endRowOfColumns();
    // A band too high for any page is still placed when it is the first on its page. Without the
    // test of y_ a page header of that height would start new pages without end.
    if (y_ + printed->height > contentBottom() && y_ > sheet_.top) {
        endPage();
        startPage();
    }
    const int height = printed->height;
    put(std::move(*printed), {sheet_.left, y_});
    y_ += height;
}

void Run::placeDetail() {
    PlannedBand* detail = only(BandKind::Detail);
    if (sheet_.columns <= 1) {
        place(detail);
        return;
    }
    if (ejectAsked && !framing_)
        endRowOfColumns();
    ejectIfAsked();
    std::optional<PrintedBand> printed = print(detail);
    if (!printed)
        return;
    // Only the first column may start a new page, so a row of details is not torn apart between
    // two pages.
    if (column_ == 0 && y_ + printed->height > contentBottom() && y_ > sheet_.top) {
        endPage();
        startPage();
    }
    const int height = printed->height;
    // With left 2,000, a column width of 30,000 and a space of 1,000, the third column begins at
    // 2,000 + 2 * 31,000 = 64,000.
    put(std::move(*printed), {sheet_.left + column_ * (sheet_.columnWidth + sheet_.columnSpace), y_});
    rowHeight_ = std::max(rowHeight_, height);
    if (++column_ == sheet_.columns)
        endRowOfColumns();
}

void Run::startPage() {
    // A page footer that ejects has ended its page already.
    ejectAsked = false;
    // Restored to its former value on every way out, also when a formula throws.
    const QScopedValueRollback framing(framing_, true);
    document_.pages.push_back({.size = sheet_.size, .items = {}});
    // Counted before the headers print, so that they are printed under the new number.
    ++pageNumber_;
    pageOpen_ = true;
    y_ = sheet_.top;
    column_ = rowHeight_ = 0;
    if (!titleDone_) {
        titleDone_ = true;
        place(only(BandKind::Title));
    }
    place(only(BandKind::PageHeader));
    place(only(BandKind::ColumnHeader));
    if (inData_) {
        for (PlannedBand* header : headers_) {
            if (header->repeats)
                place(header);
        }
    }
    // What heads every page cannot end it, or every page would be followed by another.
    ejectAsked = false;
}

void Run::endPage() {
    if (!pageOpen_)
        return;
    // Cleared first, so that a further call for the same page does nothing.
    pageOpen_ = false;
    const QScopedValueRollback framing(framing_, true);
    int bottom = sheet_.size.height() - sheet_.bottom;
    // Footers are stacked upwards from the bottom: the page footer lowest, the column footer on
    // top of it. Their height is taken off even when they do not print, which agrees with
    // contentBottom(), and put() is used because place() could start a new page.
    for (const BandKind kind : {BandKind::PageFooter, BandKind::ColumnFooter}) {
        PlannedBand* band = only(kind);
        std::optional<PrintedBand> printed = print(band);
        if (band)
            bottom -= band->height;
        if (printed)
            put(std::move(*printed), {sheet_.left, bottom});
    }
}

// The total counts all pages of the document, also those of earlier runs into it: 3 from before
// and 2 from this one give 5. _PAGENO is set back for each field to the number of the page it
// stands on.
void Run::fillPageTotals() {
    const int total = int(document_.pages.size());
    for (const Waiting& each : waiting_) {
        int pageNumber = each.pageNumber;
        const Scope numbers{Variable::boundTo("_PAGENO", pageNumber), {"_PAGETOTAL", total}};
        auto& text = std::get<TextItem>(document_.pages[each.page].items[each.item]);
        text.text = shown(each.field->value.evaluate(), each.field->mask);
    }
}

void Run::go() {
    const QString alias = workAreas::selected();
    if (alias.isEmpty())
        throw LayoutError(layout_.name, {}, "Pro sestavu není vybrána žádná tabulka.");
    Cursor& rows = workAreas::get(alias);
    // Lets ejectPage() find this run and puts back the former one at the end, also after an error.
    const QScopedValueRollback<Run*> printing(running, this);

    std::vector<Variable> lent{Variable::boundTo("_PAGENO", pageNumber_)};
    for (ReportVariable& variable : variables_)
        lent.push_back(Variable::boundTo(variable.name, variable.current));
    const Scope scope(std::move(lent));

    // The title and headers of the first page already evaluate formulas, so the totals are reset
    // and the table stands on its first row before the page starts.
    resetFrom(0);
    rows.top();
    startPage();
    inData_ = true;
    const std::size_t groups = headers_.size();
    // The group values of the row printed last, outermost first.
    std::vector<Value> values(groups);
    std::optional<RelatedPlace> previous;
    const Expression condition(options_.condition, layout_.name);
    for (bool more = !rows.atEnd(); more; more = workAreas::skipRelated(alias)) {
        // A row that fails the condition is neither counted nor compared, so it cannot break a
        // group.
        if (!condition.holds())
            continue;
        std::vector<Value> now;
        for (PlannedBand* header : headers_)
            now.push_back(header->group.evaluate());
        // The index from 0 of the outermost group whose value changed; the groups inside it break
        // too, even with equal values. From A, 1 to B, 1 it is 0 and both groups end; from A, 1 to
        // A, 2 it is 1 and only the inner one does.
        std::size_t broken = 0;
        if (previous) {
            while (broken < groups && now[broken] == values[broken])
                ++broken;
            if (broken < groups) {
                // The group's footer shows its last row.
                const RelatedPlace here(alias);
                // The footers print before the resets below, so they still show the totals of the
                // group that ended. They go from the innermost group outwards, and then the table
                // returns to the new row.
                previous->restore();
                for (std::size_t group = groups; group-- > broken;)
                    place(footers_[group]);
                here.restore();
            }
        }
        values = std::move(now);
        // resetFrom() numbers the groups from 1, hence the one added to the index.
        if (previous && broken < groups)
            resetFrom(int(broken) + 1);
        accumulate();
        // For the first row broken is 0, so all group headers print.
        if (!previous || broken < groups) {
            for (std::size_t group = broken; group < groups; ++group) {
                // The first group begins on the page that the run opened.
                if (previous && headers_[group]->newPage)
                    ejectAsked = true;
                place(headers_[group]);
            }
        }
        placeDetail();
        // Kept so that the footers can return to this row when a later one breaks the group or the
        // table ends.
        previous.emplace(alias);
    }
    // When no row met the condition there are no groups to foot, but the summary and the page's
    // footers still follow.
    if (previous) {
        previous->restore();
        for (std::size_t group = groups; group-- > 0;)
            place(footers_[group]);
    }
    // Cleared before the summary, so that a page started for it does not repeat group headers.
    inData_ = false;
    place(only(BandKind::Summary));
    endPage();
    rows.goToEnd();
    // Comes after the last endPage(), as only then is the number of pages final.
    fillPageTotals();
}

} // namespace

// Does nothing outside a run. Within one the page does not end at once, because the band whose
// formula asks is still being evaluated.
void ejectPage() {
    if (Run::running)
        Run::running->ejectAsked = true;
}

LayoutError::LayoutError(const QString& layout, const QString& formula, const QString& reason)
    : Error(formula.isEmpty()
                ? QString("Sestavu %1 nelze vytisknout: %2").arg(layout, reason)
                : QString("Sestavu %1 nelze vytisknout, výraz %2: %3").arg(layout, formula, reason)),
      layout(layout), formula(formula), reason(reason) {}

// Adds its pages behind those already in the document, so several layouts can share one with
// continuous page numbers.
void render(const Layout& layout, Document& into, const RunOptions& options) {
    Run(layout, into, options).go();
}

QSize sheetSize(const Layout& layout) {
    return sheetOf(layout.settingsRow()).size;
}

Document renderFile(const QString& path, const RunOptions& options) {
    if (!fileExists(path))
        throw LayoutError(path, {}, "Soubor sestavy neexistuje.");
    Layout layout;
    try {
        layout = readLayout(path);
    } catch (const LayoutError&) {
        throw;
    } catch (const Error& error) {
        throw LayoutError(path, {}, error.message());
    }
    Document document{.title = path, .pages = {}};
    render(layout, document, options);
    return document;
}

} // namespace tavelorn::report
