#include "platform/report/banded/band_walk.h"

#include "platform/formula/mask.h"

#include <algorithm>
#include <cmath>

namespace tavelorn::report::banded {
namespace {

/// The bar that follows each band in the measure of the writers.
constexpr int bandBar = 2082;
/// A line of output is this high.
constexpr int lineHeight = 1200;

bool placesObject(ObjectKind kind) {
    return kind == ObjectKind::Label || kind == ObjectKind::Field || kind == ObjectKind::Line ||
           kind == ObjectKind::Box;
}

bool isText(const LayoutRow& row) {
    return row.kind() == ObjectKind::Label || row.kind() == ObjectKind::Field;
}

bool isVertical(const LayoutRow& row) {
    return row.number("height") > row.number("width");
}

/// The line of output that the ordering key gives an object; a remainder above 0.7 of a line counts as the
/// next one.
int lineOf(const Placed& object) {
    const LayoutRow& row = *object.row;
    const int extra = row.kind() == ObjectKind::Box    ? 0
                      : row.kind() == ObjectKind::Line ? (isVertical(row) ? 0 : 250)
                                                       : row.number("height");
    const int x = object.vpos + extra;
    return x / lineHeight + ((x % lineHeight) * 10 > lineHeight * 7 ? 1 : 0);
}

QString shown(const Value& value, const QString& mask) {
    if (!mask.isEmpty())
        return masked(value, mask);
    return value.is(ValueType::Text) ? value.text() : value.toDisplay();
}

} // namespace

/// Which band of the layout holds each object, and where the object stands in the writers' measure. This
/// system's own layouts count `vpos` down the bands alone, an object lying in the band that holds its top; a
/// layout that places its band rows, or whose objects do not all fit that way, counts through the bars that
/// follow the bands, as layouts drawn in other designers do.
std::vector<Placed> Compiled::place(const std::vector<const LayoutRow*>& bandRows,
                                    const std::vector<const LayoutRow*>& objectRows) {
    std::vector<Placed> objects;
    bool throughBars =
        std::ranges::any_of(bandRows, [](const LayoutRow* row) { return row->number("vpos") != 0; });
    if (!throughBars) {
        std::vector<int> tops; // down the heights of the bands above, in the order of the rows
        int top = 0, barredTop = 0;
        for (const LayoutRow* row : bandRows) {
            const int height = row->number("height");
            bands.push_back({.row = row,
                             .kind = BandKind(row->number("objcode")),
                             .top = barredTop,
                             .height = height,
                             .objects = {}});
            tops.push_back(top);
            top += height;
            barredTop += height + bandBar;
        }
        for (const LayoutRow* row : objectRows) {
            const int vpos = row->number("vpos");
            std::size_t band = tops.size();
            while (band > 0 && vpos < tops[band - 1])
                --band;
            if (band == 0 || vpos >= top) {
                throughBars = true;
                break;
            }
            --band;
            objects.push_back({.row = row, .vpos = vpos - tops[band] + bands[band].top, .band = band});
        }
        if (!throughBars)
            return objects;
        bands.clear();
        objects.clear();
    }
    // Through the bars the bands lie in the order of their kinds; the column header and footer are not
    // the writers' and take no room.
    std::vector<const LayoutRow*> ordered;
    for (const LayoutRow* row : bandRows) {
        const BandKind kind = BandKind(row->number("objcode"));
        if (kind != BandKind::ColumnHeader && kind != BandKind::ColumnFooter)
            ordered.push_back(row);
    }
    std::ranges::stable_sort(ordered, {}, [](const LayoutRow* row) { return row->number("objcode"); });
    int top = 0;
    for (const LayoutRow* row : ordered) {
        const int height = row->number("height");
        bands.push_back({.row = row,
                         .kind = BandKind(row->number("objcode")),
                         .top = top,
                         .height = height,
                         .objects = {}});
        top += height + bandBar;
    }
    // A band holds what ends between its top and the end of its bar; an object that ends just where the
    // next band begins is the upper one's, and is not written twice.
    for (const LayoutRow* row : objectRows) {
        const int vpos = row->number("vpos");
        const int bottom = vpos + row->number("height");
        const auto holds = std::ranges::find_if(bands, [&](const PlacedBand& band) {
            return bottom >= band.top && bottom <= band.top + band.height + bandBar;
        });
        if (holds == bands.end())
            throw LayoutError(name, row->text("expr"), "Objekt leží mimo pásy sestavy.");
        objects.push_back({.row = row, .vpos = vpos, .band = std::size_t(holds - bands.begin())});
    }
    return objects;
}

Compiled::Compiled(const Layout& layout) : name(layout.name) {
    std::vector<const LayoutRow*> bandRows, objectRows;
    for (const LayoutRow& row : layout.rows) {
        if (!row.isPrinted())
            continue;
        if (row.kind() == ObjectKind::Band) {
            bandRows.push_back(&row);
        } else if (placesObject(row.kind())) {
            objectRows.push_back(&row);
        } else if (row.kind() == ObjectKind::Variable) {
            const int reset = row.number("resettotal");
            variables.push_back({.name = row.text("name").trimmed(),
                                 .total = row.number("totaltype"),
                                 .expression = Expression(row.text("expr"), name),
                                 .tag = Expression(row.text("tag"), name),
                                 .resetGroup = reset > 5 ? reset - 5 : 0,
                                 .value = {},
                                 .resetValue = {}});
        }
    }
    std::vector<Placed> objects = place(bandRows, objectRows);
    std::ranges::stable_sort(objects, {}, [](const Placed& object) {
        return std::pair(lineOf(object), object.row->number("hpos") / lineHeight);
    });
    for (const Placed& object : objects) {
        const QString face = object.row->text("fontface").trimmed();
        if (isText(*object.row) && !fonts.contains(face))
            fonts << face;
        bands[object.band].objects.push_back(object);
    }
}

void Compiled::startVariables(bool atTag) {
    // Every variable has its initial value before any expression names another.
    for (ReportVariable& variable : variables) {
        const bool totals = variable.total == 1 || variable.total == 2;
        variable.value = !variable.tag.isEmpty() ? variable.tag.evaluate()
                         : totals                ? Value(Decimal())
                                                 : Value("");
    }
    if (atTag)
        return;
    // A layout made for the report writer gives the first value it means in the tag.
    for (ReportVariable& variable : variables) {
        if (variable.total != 1 && variable.total != 2 && variable.tag.isEmpty())
            variable.value = variable.expression.evaluate();
    }
}

void Compiled::compile(Dialect& dialect) {
    const auto each = [&](BandKind kind) {
        std::vector<const PlacedBand*> found;
        for (const PlacedBand& band : bands) {
            if (band.kind == kind)
                found.push_back(&band);
        }
        return found;
    };
    for (const PlacedBand* band : each(BandKind::Title))
        title = compileBand(*band, dialect);
    for (const PlacedBand* band : each(BandKind::PageHeader)) {
        pageHeaderHeight += band->height;
        if (band->height != 0)
            pageHeader = compileBand(*band, dialect);
    }
    for (const PlacedBand* band : each(BandKind::GroupHeader)) {
        groups.push_back({.expression = Expression(band->row->text("expr"), name),
                          .header = {},
                          .footer = {},
                          .pageBreak = band->row->logical("pagebreak"),
                          .remembered = {}});
        groups.back().header = compileBand(*band, dialect);
        if (band->row->logical("norepeat")) {
            // A copy of its own, with totals of its own.
            const BandTemplate copy = compileBand(*band, dialect);
            pageHeader.rows.insert(pageHeader.rows.end(), copy.rows.begin(), copy.rows.end());
            pageHeaderHeight += band->height;
            hasPageHeader = true;
        }
    }
    hasPageHeader = hasPageHeader || pageHeaderHeight != 0;
    for (const PlacedBand* band : each(BandKind::ColumnHeader))
        columnHeader = compileBand(*band, dialect);
    for (const PlacedBand* band : each(BandKind::Detail))
        detail = compileBand(*band, dialect);
    for (const PlacedBand* band : each(BandKind::ColumnFooter))
        columnFooter = compileBand(*band, dialect);
    const std::vector<const PlacedBand*> footers = each(BandKind::GroupFooter);
    for (std::size_t p = 0; p < footers.size(); ++p) {
        BandTemplate footer = compileBand(*footers[p], dialect);
        if (p < groups.size())
            groups[groups.size() - 1 - p].footer = std::move(footer);
    }
    for (const PlacedBand* band : each(BandKind::PageFooter)) {
        pageFooterHeight += band->height;
        if (band->height != 0)
            pageFooter = compileBand(*band, dialect);
    }
    hasPageFooter = pageFooterHeight != 0;
    for (const PlacedBand* band : each(BandKind::Summary)) {
        summary = compileBand(*band, dialect);
        hasSummary = true;
    }
}

/// Turns the objects of a band into lines: a gap of more than a line between an object and the text above
/// it ends the line, and blank lines stand for the height that lies between.
BandTemplate Compiled::compileBand(const PlacedBand& band, Dialect& dialect) {
    BandTemplate compiled{.rows = std::vector<RowTemplate>(1),
                          .onEntry = Expression(band.row->text("onentry"), name),
                          .when = Expression(band.row->text("supexpr"), name)};
    std::vector<RowTemplate>& rows = compiled.rows;
    double textTop = band.top + lineHeight, lowest = textTop;
    for (const Placed& object : band.objects) {
        const double v = object.vpos;
        const double belowText = v - textTop, belowAll = v - lowest;
        if (belowText > lineHeight && belowAll > lineHeight) {
            const int blanks = int(belowAll / lineHeight);
            for (int blank = 0; blank < blanks; ++blank)
                rows.push_back({.pieces = {{.before = dialect.blankRow()}}});
            if (std::fmod(belowAll, lineHeight) > 1000)
                rows.back().pieces.push_back({.before = dialect.smallGap()});
            rows.emplace_back();
        } else if (belowText > lineHeight) {
            if (v > lowest && std::fmod(belowAll, lineHeight) > 1000)
                rows.push_back({.pieces = {{.before = dialect.smallGap()}}});
            rows.emplace_back();
        } else if (belowText > 1000) {
            rows.back().pieces.push_back({.before = dialect.smallGap()});
            rows.emplace_back();
        }
        addPiece(rows.back(), object, dialect);

        const LayoutRow& row = *object.row;
        const double bottom = v + row.number("height");
        if (isText(row)) {
            textTop = v;
            lowest = std::max(lowest, bottom);
        } else if (row.kind() == ObjectKind::Line) {
            lowest = std::max(lowest, isVertical(row) ? v : bottom);
        } else {
            lowest = std::max(lowest, v);
        }
    }
    return compiled;
}

void Compiled::addPiece(RowTemplate& row, const Placed& object, Dialect& dialect) {
    const LayoutRow& layoutRow = *object.row;
    switch (layoutRow.kind()) {
    case ObjectKind::Line:
        row.pieces.push_back(dialect.line(object));
        row.pieces.back().when = Expression(layoutRow.text("supexpr"), name);
        row.hasLine = true;
        return;
    case ObjectKind::Box:
        row.pieces.push_back(dialect.box(object));
        row.pieces.back().when = Expression(layoutRow.text("supexpr"), name);
        return;
    default:
        row.pieces.push_back(dialect.text(object, valueOf(object)));
        row.hasText = true;
        row.hasRightText = row.hasRightText || layoutRow.number("offset") == 1;
        return;
    }
}

/// A count or a sum gets a slot for this placement; any other value is the field's formula.
int Compiled::valueOf(const Placed& object) {
    const LayoutRow& row = *object.row;
    ValueSource source;
    if (!row.text("picture").trimmed().isEmpty())
        source.mask = Expression(row.text("picture"), name).evaluateAs<QString>();
    const int total = row.kind() == ObjectKind::Field ? row.number("totaltype") : 0;
    if (total == 1 || total == 2) {
        TotalSlot slot;
        if (total == 2)
            slot.addend = Expression(row.text("expr"), name);
        const int reset = row.number("resettotal") - 5;
        if (reset >= 1 && reset <= int(groups.size()))
            slot.reset = groups[std::size_t(reset - 1)].expression;
        slots.push_back(std::move(slot));
        source.slot = int(slots.size()) - 1;
    } else {
        source.value = Expression(row.text("expr"), name);
        source.when = Expression(row.text("supexpr"), name);
        source.trimmed = row.text("fillchar") == u"C";
        source.typeUnknown = row.text("fillchar").trimmed().isEmpty();
    }
    values.push_back(std::move(source));
    return int(values.size()) - 1;
}

QString Compiled::valueText(const ValueSource& source) const {
    if (source.slot >= 0)
        return shown(Value(slots[std::size_t(source.slot)].running), source.mask);
    if (!source.when.holds())
        return {};
    const Value value = source.value.evaluate();
    const QString text = shown(value, source.mask);
    return source.trimmed || (source.typeUnknown && value.is(ValueType::Text)) ? text.trimmed() : text;
}

bool Compiled::enters(const BandTemplate& band) const {
    if (!band.onEntry.isEmpty())
        band.onEntry.evaluate();
    return band.when.holds();
}

QString Compiled::fill(const RowTemplate& row, const Dialect& dialect) const {
    QString text;
    for (const Piece& piece : row.pieces) {
        if (!piece.when.holds())
            continue;
        if (piece.value < 0) {
            text += piece.before + piece.after;
            continue;
        }
        const QString value = valueText(values[std::size_t(piece.value)]);
        if (piece.dropsWhenEmpty && value.trimmed().isEmpty())
            continue;
        text += piece.before + dialect.escaped(value) + piece.after;
    }
    return text;
}

} // namespace tavelorn::report::banded
