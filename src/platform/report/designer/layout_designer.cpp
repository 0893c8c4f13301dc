/*
 * Builds the window for editing a printed layout: a toolbar, the drawing sheet and a panel of
 * properties, all working on one LayoutDesign. Controls hold no state of the layout. Bindings and
 * small functions look up the selected row, or the settings row, when they are called, so the
 * panel follows whatever the sheet has selected. Changes go back through LayoutDesign's own steps
 * and can be undone. The preview renders the layout as it stands in the window, saved or not. At
 * the end are the entry points, which complete the file name and report a layout that cannot be
 * read.
 */
#include "platform/report/designer/layout_designer.h"

#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/forms/forms.h"
#include "platform/forms/prompter.h"
#include "platform/formula/literal.h"
#include "platform/report/designer/design_sheet.h"
#include "platform/report/preview.h"
#include "platform/report/run.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/name.h"
#include "platform/values/structure.h"

namespace tavelorn::report {
namespace {

// In percent. They must stay in ascending order, because zoomBy() finds the present one by binary
// search.
constexpr int zooms[]{50, 75, 100, 125, 150, 200, 300};

// The name must be one that layoutFields() lists, spelt the same way, since the lookup has no
// answer for others. The table is built on the first call and never changed after, so the bindings
// can hand out pointers into it.
const FieldDefinition& definitionOf(const QString& field) {
    static const QHash<QString, FieldDefinition> definitions = [] {
        QHash<QString, FieldDefinition> made;
        for (const LayoutField& each : layoutFields())
            made.insert(each.name, FieldDefinition::parse(each.name.toUpper(), each.type));
        return made;
    }();
    return definitions.find(field).value();
}

// Bands and report variables never get here from selectionText(), which names them itself first.
QString kindName(ObjectKind kind) {
    switch (kind) {
    case ObjectKind::Label: return "Popisek";
    case ObjectKind::Line: return "Čára";
    case ObjectKind::Box: return "Obdélník";
    case ObjectKind::Field: return "Pole";
    case ObjectKind::Picture: return "Obrázek";
    default: return "Řádek";
    }
}

const QString keysHint =
    "Šipky posouvají výběr (s Ctrl dál), Shift+šipky mění velikost, PgDn a PgUp vybírají "
    "další a předchozí objekt (se Shift přidávají), Enter otevře jeho vlastnosti, F6 vrátí na stránku, "
    "Delete maže, "
    "Ctrl+Z vrací krok. Míry jsou v desetitisícinách palce (1 mm = 394).";

} // namespace

// The file is read from path_, as the parameter has been moved from by then. The class must
// therefore declare path_ before design_. An Error from reading leaves the constructor and is
// caught in designer().
LayoutDesigner::LayoutDesigner(QString path, QString caption)
    : path_(std::move(path)), caption_(std::move(caption)), design_(LayoutDesign::read(path_)) {}

// sheet_ is set before anything else is built, because the toolbar's zoom label and buttons, the
// F6 shortcut and init() use it through the pointer.
tavelorn::Layout LayoutDesigner::layout() {
    sheet_ = &make<DesignSheet>(design_).named("stranka").opened([this] { openSelected(); });
    return Column{
        tools(),
        Row{
            tavelorn::Layout(*sheet_).stretch(1),
            Column{properties(), spacer()},
        }
            .stretch(1),
        label(keysHint).wrapped(),
    };
}

// The list of bands offers no group footer: choosing "Skupina" adds header and footer together.
// newBand_ holds the chosen BandKind as a number, which addBand() turns back.
tavelorn::Layout LayoutDesigner::tools() {
    return Row{
        button("uloz", "\\<Uložit", [this] { save(); }).icon("document-save").shortcut("CTRL+S"),
        iconButton("zpet", "edit-undo", "Zpět (Ctrl+Z)", [this] { undo(); })
            .shortcut("CTRL+Z")
            .enabled([this] { return design_.canUndo(); }),
        iconButton("znovu", "edit-redo", "Znovu (Ctrl+Y)", [this] { redo(); })
            .shortcut("CTRL+Y")
            .enabled([this] { return design_.canRedo(); }),
        separator(),
        button("popisek", "\\<Popisek", [this] { add(ObjectKind::Label); }),
        button("pole", "Po\\<le", [this] { add(ObjectKind::Field); }),
        button("cara", "Čá\\<ra", [this] { add(ObjectKind::Line); }),
        button("obdelnik", "\\<Obdélník", [this] { add(ObjectKind::Box); }),
        button("obrazek", "O\\<brázek", [this] { add(ObjectKind::Picture); }),
        button("promenna", "Pro\\<měnná", [this] { addVariable(); }),
        field<ComboBox>("novypas", newBand_)
            .items({{int(BandKind::Title), "Úvod sestavy"},
                    {int(BandKind::PageHeader), "Záhlaví stránky"},
                    {int(BandKind::ColumnHeader), "Záhlaví sloupců"},
                    {int(BandKind::GroupHeader), "Skupina"},
                    {int(BandKind::Detail), "Detail"},
                    {int(BandKind::ColumnFooter), "Zápatí sloupců"},
                    {int(BandKind::PageFooter), "Zápatí stránky"},
                    {int(BandKind::Summary), "Závěr sestavy"}})
            .shownColumn(1)
            .width(14),
        button("pridatpas", "Přidat pá\\<s", [this] { addBand(); }),
        iconButton("smazat", "edit-delete", "Smazat výběr (Delete)", [this] { remove(); }).enabled([this] {
            return !design_.selection().empty();
        }),
        separator(),
        iconButton("zmensit", "zoom-out", "Zmenšit (Ctrl+-)", [this] { zoomBy(-1); }).shortcut("CTRL+-"),
        label([this] { return QString("%1 %").arg(sheet_->zoom()); }),
        iconButton("zvetsit", "zoom-in", "Zvětšit (Ctrl++)", [this] { zoomBy(1); }).shortcut("CTRL++"),
        separator(),
        button("nahled", "Ná\\<hled", [this] { preview(); })
            .icon("document-print-preview")
            .shortcut("CTRL+P"),
        spacer(),
        closeButton(),
    };
}

// All four panels are built once and shown by condition, at most one at a time. With several rows
// selected selectedKind() is empty, so only the line of text at the top remains. The sheet's
// settings need an empty selection and a layout that has a settings row.
tavelorn::Layout LayoutDesigner::properties() {
    const auto selected = [this](ObjectKind kind) { return [this, kind] { return selectedKind() == kind; }; };
    return Group{
        "Vlastnosti",
        label([this] { return selectionText(); }).named("vyber").bold().width(62),
        objectProperties().visible(
            [this] { return selectedKind() && LayoutDesign::isObject(design_.row(design_.selected())); }),
        bandProperties().visible(selected(ObjectKind::Band)),
        variableProperties().visible(selected(ObjectKind::Variable)),
        sheetProperties().visible(
            [this] { return design_.selection().empty() && design_.settingsRow() >= 0; }),
    };
}

// Text and expression are two views of the same field `expr`, and only one of them shows at a
// time: a label holding plain text gets the text box, a label holding a formula and every field
// get the formula box.
tavelorn::Layout LayoutDesigner::objectProperties() {
    const auto text = selectedIs({ObjectKind::Label, ObjectKind::Field});
    const auto field = selectedIs({ObjectKind::Field});
    // labelText() gives back something other than the stored expression when it could take it as a
    // literal. If both are equal, the label is a formula and must be edited as one.
    const auto plainLabel = [this] {
        const int row = design_.selected();
        return selectedKind() == ObjectKind::Label &&
               labelText(design_.row(row)) != design_.row(row).text("expr");
    };
    return Form{
        {"\\<Text", make<TextBox>().boundTo(literal("expr")).named("text").width(28).visible(plainLabel)},
        {"\\<Výraz",
         formulaBox("expr").lines(2).visible([text, plainLabel] { return text() && !plainLabel(); })},
        {"Vlevo", numberBox("hpos"), "Nahoře", numberBox("vpos")},
        {"Šířka", numberBox("width"), "Výška", numberBox("height")},
        {"Písmo", make<TextBox>().boundTo(bound("fontface")).named("fontface").width(18).visible(text),
         "Velikost", numberBox("fontsize").width(4).visible(text)},
        {make<CheckBox>().boundTo(styleBit(1)).named("tucne").caption("Tučné").visible(text),
         make<CheckBox>().boundTo(styleBit(2)).named("kurziva").caption("Kurzíva").visible(text),
         make<CheckBox>().boundTo(styleBit(4)).named("podtrzene").caption("Podtržené").visible(text)},
        {"Zarovnání", choiceBox("offset", {{0, "vlevo"}, {1, "vpravo"}, {2, "na střed"}}).visible(text),
         "Počítat", choiceBox("totaltype", {{0, "nic"}, {1, "počet"}, {2, "součet"}}).visible(field)},
        {"\\<Formát", make<TextBox>().boundTo(literal("picture")).named("picture").width(16).visible(field)},
        {"Soubor obrázku",
         formulaBox("picture").named("souborobrazku").visible(selectedIs({ObjectKind::Picture})),
         button("vybratobrazek", "…", [this] { choosePicture(); })
             .toolTip("Vybrat soubor obrázku")
             .visible(selectedIs({ObjectKind::Picture}))},
        {"Čára", numberBox("pensize").width(4).visible(selectedIs({ObjectKind::Line, ObjectKind::Box})),
         "px"},
        {"Barvy", button("barva", "Barva…", [this] { chooseColor("pen"); }),
         button("pozadi", "Pozadí…", [this] { chooseColor("fill"); })
             .visible(selectedIs({ObjectKind::Label, ObjectKind::Field, ObjectKind::Box}))},
        {make<CheckBox>().boundTo(bound("stretch")).named("stretch").caption("Roztáhnout podle obsahu")},
        {make<CheckBox>().boundTo(bound("float")).named("float").caption("Posunout pod roztažené")},
        {"Tisknout, \\<jen když", formulaBox("supexpr")},
    };
}

// Several boxes here edit the same fields as those of objectProperties(), `expr`, `height` and
// `supexpr` among them. They get names of their own because openSelected() and addBand() find
// controls by name.
tavelorn::Layout LayoutDesigner::bandProperties() {
    const auto group = [this] { return selectedBandIs(BandKind::GroupHeader); };
    return Form{
        {"Skupina \\<podle", formulaBox("expr").named("skupina").visible(group)},
        {"Výška pásu", numberBox("height").named("vyskapasu")},
        {make<CheckBox>()
             .boundTo(bound("norepeat"))
             .named("norepeat")
             .caption("Opakovat na každé stránce")
             .visible(group)},
        {"Tisknout, jen když", formulaBox("supexpr").named("tisknoutpas")},
        {"Na začátku pásu", formulaBox("onentry")},
    };
}

// `expr` and `totaltype` are renamed here too, as the object panel already has controls of those
// names.
tavelorn::Layout LayoutDesigner::variableProperties() {
    return Form{
        {"Název", make<TextBox>().boundTo(bound("name")).named("name").width(20)},
        {"\\<Výraz", formulaBox("expr").named("hodnota").lines(2)},
        {"Počítat", choiceBox("totaltype", {{0, "nic"}, {1, "počet"}, {2, "součet"}}).named("vypocet")},
        {"Počáteční hodnota", formulaBox("tag")},
    };
}

// Paper and orientation are not fields of their own but lines within the settings row's `expr`, so
// they go through printerLine(). The margins and columns are ordinary fields of that row. A layout
// without the lines shows A4 and upright.
tavelorn::Layout LayoutDesigner::sheetProperties() {
    const auto margin = [this](const QString& field) -> TextBox& {
        return make<TextBox>().boundTo(sheetField(field)).named(field).width(7);
    };
    return Form{
        {"Papír",
         choiceBox("papir", {{9, "A4"}, {11, "A5"}, {8, "A3"}, {1, "Letter"}}, printerLine("PAPERSIZE", 9)),
         "Orientace",
         choiceBox("orientace", {{1, "na výšku"}, {2, "na šířku"}}, printerLine("ORIENTATION", 1))},
        {"Okraj vlevo", margin("lmargin"), "Vpravo", margin("rmargin")},
        {"Okraj nahoře", margin("tmargin"), "Dole", margin("bmargin")},
        {"Sloupců", margin("columns").width(4), "Šířka sloupce", margin("colwidth")},
        {"Mezi sloupci", margin("colspace")},
    };
}

// The kinds are moved into the function returned, which asks for the selection anew at each call
// and is false when none or several rows are selected.
std::function<bool()> LayoutDesigner::selectedIs(std::vector<ObjectKind> kinds) const {
    return [this, kinds = std::move(kinds)] {
        const std::optional<ObjectKind> kind = selectedKind();
        return kind && std::ranges::find(kinds, *kind) != kinds.end();
    };
}

/// The designer places in whole units: a fraction that a made-up layout keeps shows rounded, and stays until
/// the box is changed.
TextBox& LayoutDesigner::numberBox(const QString& field) {
    return make<TextBox>().boundTo(bound(field)).named(field).width(7).decimals(0);
}

TextBox& LayoutDesigner::formulaBox(const QString& field) {
    // A formula that cannot be read is told at once, not when the layout is printed.
    return make<TextBox>()
        .boundTo(bound(field))
        .named(field)
        .lines(1)
        .width(28)
        .validIfModified([](TextBox& box) {
            try {
                // Built only to see whether it throws; the formula itself is dropped.
                Formula(box.value().as<QString>());
                return true;
            } catch (const FormulaError& error) {
                prompter().ask({.text = "Výraz nelze přečíst: " + error.message(),
                                .title = "Úprava tiskového formuláře",
                                .icon = MessageIcon::Stop});
                return false;
            }
        });
}

// Without a binding, `name` must be a layout field, as it then serves for both the control and the
// field. With one it is just the control's name, as "papir" is.
ComboBox& LayoutDesigner::choiceBox(const QString& name, Items items, std::optional<Binding> binding) {
    return make<ComboBox>()
        .items(std::move(items))
        .shownColumn(1)
        .boundTo(binding ? std::move(*binding) : bound(name))
        .named(name)
        .width(9);
}

bool LayoutDesigner::init() {
    setCaption([this] { return caption_ + " – " + fileNameOf(path_) + (design_.isModified() ? " *" : ""); });
    setState(WindowState::Maximized);
    // LayoutDesign::read() gives a starting layout when there is no file. Writing it at once means
    // that the file exists even if the user closes the window without changing anything.
    if (!fileExists(path_))
        design_.save(path_);
    addShortcut("F6", [this] { sheet_->setFocus(); });
    sheet_->setFocus();
    return true;
}

// Saying no lets the window close and drops the changes; only Cancel keeps it open. If save()
// throws, this method never gets to return true.
bool LayoutDesigner::canClose() {
    if (!design_.isModified())
        return true;
    const Answer answer =
        prompter().ask({.text = "Formulář " + fileNameOf(path_) + " je změněn. Uložit změny?",
                        .title = caption_,
                        .icon = MessageIcon::Question,
                        .buttons = {Answer::Yes, Answer::No, Answer::Cancel},
                        .defaultButton = Answer::Yes});
    if (answer == Answer::Yes)
        save();
    return answer != Answer::Cancel;
}

// Ties a control to a field of whichever row is selected at the time of reading or writing, not
// when the binding is made. Unless exactly one row is selected, reading gives nothing and writing
// does nothing. Each write goes through set(), so undo() can take it back.
Binding LayoutDesigner::bound(const QString& field) {
    return {.read = [this, field]() -> std::optional<Value> {
                const int row = design_.selected();
                return row < 0 ? std::nullopt : std::optional(design_.row(row).value(field));
            },
            .write =
                [this, field](const Value& value) {
                    if (const int row = design_.selected(); row >= 0)
                        design_.set(row, field, value);
                },
            .definition = [field] { return &definitionOf(field); },
            .costlyToWrite = true};
}

// As bound(), but for the settings row, which does not depend on the selection.
Binding LayoutDesigner::sheetField(const QString& field) {
    return {.read = [this, field]() -> std::optional<Value> {
                const int row = design_.settingsRow();
                return row < 0 ? std::nullopt : std::optional(design_.row(row).value(field));
            },
            .write =
                [this, field](const Value& value) {
                    if (const int row = design_.settingsRow(); row >= 0)
                        design_.set(row, field, value);
                },
            .definition = [field] { return &definitionOf(field); },
            .costlyToWrite = true};
}

// `otherwise` stands for a line that the settings do not have. With no PAPERSIZE line and 9 as
// `otherwise`, the control reads 9.
Binding LayoutDesigner::printerLine(const QString& name, int otherwise) {
    return {.read = [this, name, otherwise]() -> std::optional<Value> {
                const int row = design_.settingsRow();
                if (row < 0)
                    return std::nullopt;
                return Value(printerSetting(design_.row(row).text("expr"), name).value_or(otherwise));
            },
            .write =
                [this, name, otherwise](const Value& value) {
                    const int row = design_.settingsRow();
                    if (row < 0)
                        return;
                    const QString settings = design_.row(row).text("expr");
                    // Compared with what the control shows, not with what is stored: choosing 9
                    // when the line is missing adds no line and makes no step, while choosing 11
                    // adds PAPERSIZE=11. The other lines of `expr` are kept.
                    if (printerSetting(settings, name).value_or(otherwise) != value.as<int>())
                        design_.set(row, "expr", withPrinterSetting(settings, name, value.as<int>()));
                },
            .definition = {},
            .costlyToWrite = false};
}

// One check box for one bit of `fontstyle`, where 1 is bold, 2 italic and 4 underlined. The other
// bits must survive a write: from 5, bold and underlined, ticking italic gives 5 | 2 = 7, and
// clearing underlined gives 5 & ~4 = 1.
Binding LayoutDesigner::styleBit(int bit) {
    return {.read = [this, bit]() -> std::optional<Value> {
                const int row = design_.selected();
                return row < 0 ? std::nullopt
                               : std::optional(Value((design_.row(row).number("fontstyle") & bit) != 0));
            },
            .write =
                [this, bit](const Value& value) {
                    if (const int row = design_.selected(); row >= 0) {
                        const int style = design_.row(row).number("fontstyle");
                        design_.set(row, "fontstyle", value.logical() ? style | bit : style & ~bit);
                    }
                },
            .definition = {},
            .costlyToWrite = false};
}

// Shows a field that holds a literal as the bare text and writes the text back as a literal, so
// that the user need not type quotes.
Binding LayoutDesigner::literal(const QString& field) {
    // labelText() looks at `expr`, so the field's content is put there in a copy of the row. This
    // lets `picture` be read the same way, and the design itself is not touched.
    const auto shown = [this, field](int row) {
        LayoutRow asLabel = design_.row(row);
        asLabel.set("expr", design_.row(row).text(field));
        return labelText(asLabel);
    };
    return {.read = [this, shown]() -> std::optional<Value> {
                const int row = design_.selected();
                return row < 0 ? std::nullopt : std::optional(Value(shown(row)));
            },
            .write =
                [this, field, shown](const Value& value) {
                    const int row = design_.selected();
                    const QString text = value.as<QString>();
                    // Text that is the same as shown is not written, so leaving the box unchanged
                    // neither rewrites the stored literal in another form nor adds a step.
                    if (row < 0 || text == shown(row))
                        return;
                    // An emptied format clears the field altogether, where an emptied label text
                    // is still stored as a literal.
                    design_.set(row, field,
                                text.isEmpty() && field == u"picture" ? QString() : literalOf(text));
                },
            .definition = {},
            .costlyToWrite = true};
}

// Empty for no row, for several, and for a row that the designer does not show. The index is
// tested first, since isShown() needs a real row.
std::optional<ObjectKind> LayoutDesigner::selectedKind() const {
    const int row = design_.selected();
    if (row < 0 || !design_.isShown(row))
        return std::nullopt;
    return design_.row(row).kind();
}

// The kind is tested first, because it also makes certain that selected() is a row. A band's
// `objcode` holds its BandKind.
bool LayoutDesigner::selectedBandIs(BandKind kind) const {
    return selectedKind() == ObjectKind::Band &&
           design_.row(design_.selected()).number("objcode") == int(kind);
}

// The count is settled first, so that selected() gives a real row below. Bands come before the
// other kinds because their caption depends on the kind of band and the group's number.
QString LayoutDesigner::selectionText() const {
    const std::size_t count = design_.selection().size();
    if (count == 0)
        return "Stránka (vyberte pás nebo objekt)";
    if (count > 1)
        return QString("Vybráno objektů: %1").arg(count);
    const int row = design_.selected();
    if (const int band = design_.bandOfRow(row); band >= 0)
        return "Pás: " + bandCaption(design_.bands()[std::size_t(band)]);
    if (design_.row(row).kind() == ObjectKind::Variable)
        return "Proměnná sestavy";
    return kindName(design_.row(row).kind());
}

// Decides by the row selected last. With nothing or a variable selected, the place is the left
// edge at the top of the detail band, or of the layout if it has no detail. For a band it is one
// grid step in from the left at its top; for an object, right beneath it.
QPoint LayoutDesigner::placeForNew() const {
    const std::vector<BandArea> bands = design_.bands();
    const bool variable = !design_.selection().empty() &&
                          design_.row(design_.selection().back()).kind() == ObjectKind::Variable;
    if (design_.selection().empty() || variable) {
        const auto detail = std::ranges::find(bands, BandKind::Detail, &BandArea::kind);
        return {0, detail != bands.end() ? detail->top : 0};
    }
    const QRect box = design_.box(design_.selection().back());
    if (design_.bandOfRow(design_.selection().back()) >= 0)
        return {DesignSheet::step, box.top()};
    // QRect::bottom() is the last unit inside, so one more is the first below. An object at 1000
    // with height 500 has its bottom at 1499 and gives 1500; if the bands end at 1500 in all, the
    // place is held to 1499, still within the last band.
    return {box.left(), std::min(box.bottom() + 1, design_.height() - 1)};
}

void LayoutDesigner::openSelected() {
    // The order matters, as the first visible one wins. A group header shows both "skupina" and
    // "vyskapasu" and should open at its expression; `width` shows for every object, so it comes
    // last and is reached by lines and boxes, which have no text.
    for (const QString name : {"text", "expr", "hodnota", "skupina", "souborobrazku", "vyskapasu", "width"}) {
        if (Control* property = find(name); property && property->isVisible()) {
            property->setFocus();
            return;
        }
    }
}

// The notice comes only after the file has been written, as a failed save throws before it.
void LayoutDesigner::save() {
    design_.save(path_);
    prompter().notify("Formulář " + fileNameOf(path_) + " je uložen.", std::chrono::seconds(2));
}

void LayoutDesigner::undo() {
    design_.undo();
}

void LayoutDesigner::redo() {
    design_.redo();
}

// The new object is already selected by addObject(), so openSelected() finds its properties. Lines
// and boxes have no content to type, so the keys go to the sheet, where the arrows move and resize
// them.
void LayoutDesigner::add(ObjectKind kind) {
    design_.addObject(kind, placeForNew());
    if (kind == ObjectKind::Line || kind == ObjectKind::Box)
        sheet_->setFocus();
    else
        openSelected();
}

void LayoutDesigner::addBand() {
    if (design_.addBand(BandKind(newBand_)) < 0) {
        prompter().notify("Takový pás už sestava má.", std::chrono::seconds(3));
        return;
    }
    // A new group still needs the expression to group by, so the user is taken straight to it.
    if (newBand_ == int(BandKind::GroupHeader))
        control("skupina").setFocus();
    else
        sheet_->setFocus();
}

void LayoutDesigner::addVariable() {
    design_.addVariable();
    control("name").setFocus();
}

// The focus goes back to the sheet, so that the keys keep working on the layout after the button
// was used.
void LayoutDesigner::remove() {
    design_.removeSelected();
    sheet_->setFocus();
}

// Goes `steps` places along `zooms` and stops at the ends. From 100, at index 2, one step up gives
// index 3, which is 125. From 300, at index 6, a step up is held to 6 and stays at 300.
void LayoutDesigner::zoomBy(int steps) {
    const int* at = std::ranges::lower_bound(zooms, sheet_->zoom());
    const int index = std::clamp(int(at - std::begin(zooms)) + steps, 0, int(std::size(zooms)) - 1);
    sheet_->setZoom(zooms[index]);
}

// Tries the data of the selected table first. Without a table, or when the layout cannot be
// rendered with it, falls back to a preview without data and says why. A layout that fails even
// then is not shown.
void LayoutDesigner::preview() {
    const QString name = fileNameOf(path_);
    QString withoutDataBecause = "Náhled je bez dat: pro sestavu není vybrána žádná tabulka.";
    if (!workAreas::selected().isEmpty()) {
        try {
            Document document{.title = path_, .pages = {}};
            render(design_.layout(), document);
            // Qualified, because the method's own name hides the function.
            report::preview(std::move(document), name);
            return;
        } catch (const LayoutError& error) {
            withoutDataBecause =
                "Náhled je bez dat, s daty vybrané tabulky ji nelze vytisknout. " + error.message();
        }
    }
    // One empty row shows where the bands and objects fall.
    Document document{.title = path_, .pages = {}};
    // A fresh document is used, since the attempt above may have left pages in its own. This one
    // is declared outside the block because it is shown after the scratch table has gone.
    try {
        // The cursor, its alias and the selection are released in reverse order, so the selection
        // ends before the alias, and the alias before the table it names. Their order here must
        // stay so.
        Cursor row = makeScratchTable({FieldDefinition::parse("RADEK", "C 1")});
        row.insert(row.newRecord());
        const QString alias = uniqueName();
        const Alias shared(alias, row);
        const Selection selected(alias);
        render(withoutData(design_.layout()), document);
    } catch (const LayoutError& error) {
        prompter().ask({.text = error.message(), .title = "Náhled tisku", .icon = MessageIcon::Stop});
        return;
    }
    // Told only once rendering has succeeded, so that the user does not get this notice and the
    // error together.
    prompter().notify(withoutDataBecause, std::chrono::seconds(8));
    report::preview(std::move(document), name + " bez dat");
}

void LayoutDesigner::choosePicture() {
    const int row = design_.selected();
    if (row < 0)
        return;
    const std::optional<QString> file = prompter().askPath({.kind = FileRequest::Open,
                                                            .title = "Soubor obrázku",
                                                            .path = folderOf(path_),
                                                            .extensions = "png;jpg;bmp"});
    // The field holds an expression, so the path is stored as a literal. An empty answer leaves
    // the picture as it was.
    if (file && !file->isEmpty())
        design_.set(row, "picture", literalOf(*file));
}

// `which` is the beginning of the field names, "pen" or "fill": with "red" added it gives `penred`
// or `fillred`.
void LayoutDesigner::chooseColor(const QString& which) {
    const int row = design_.selected();
    if (row < 0)
        return;
    const LayoutRow& object = design_.row(row);
    // A negative component means that no colour is set. The dialog then starts from black for the
    // pen and white for the background, so a `fillred` of -1 is offered as 255.
    const int none = which == u"fill" ? 255 : 0;
    const auto component = [&](const QString& name) {
        const int value = object.number(which + name);
        return value < 0 ? none : value;
    };
    const Color now{std::uint8_t(component("red")), std::uint8_t(component("green")),
                    std::uint8_t(component("blue"))};
    // The three components go in one call, so a single undo takes the colour back. If the dialog
    // is cancelled nothing is written, and negative components stay as they are.
    if (const std::optional<Color> chosen = prompter().askColor(now)) {
        design_.set(row, {{which + "red", int(chosen->red)},
                          {which + "green", int(chosen->green)},
                          {which + "blue", int(chosen->blue)}});
    }
}

namespace {

/// Null, when the user has been told why the layout cannot be read.
std::shared_ptr<LayoutDesigner> designer(const QString& path, const QString& type, const QString& caption) {
    // Type "L", in either case and with spaces around it, means labels; anything else is a report.
    // The extension is added only when the path does not have it: "faktura" becomes "faktura.FRX",
    // while "stitky.lbx" of type "l" stays as it is.
    const QString extension = type.trimmed().toUpper() == u"L" ? ".LBX" : ".FRX";
    const bool hasExtension = extensionOf(path).compare(extension.mid(1), Qt::CaseInsensitive) == 0;
    const QString title = caption.isEmpty() ? QString("Úprava tiskového formuláře") : caption;
    try {
        // Creating the window reads the layout, so a line that cannot be read is reported here
        // before any window is shown.
        return Window::create<LayoutDesigner>(hasExtension ? path : path + extension, title);
    } catch (const Error& error) {
        prompter().ask({.text = error.message(), .title = title, .icon = MessageIcon::Stop});
        return nullptr;
    }
}

} // namespace

// Nothing more is said when there is no window, as designer() has already told the user.
void designLayout(const QString& path, const QString& type, const QString& caption) {
    if (const auto window = designer(path, type, caption))
        window->show();
}

// Differs from designLayout() only in showing the window modally.
void designLayoutAndWait(const QString& path, const QString& type, const QString& caption) {
    if (const auto window = designer(path, type, caption))
        window->showModal();
}

} // namespace tavelorn::report
