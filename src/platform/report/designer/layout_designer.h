#pragma once

#include "platform/forms/lists/combo_box.h"
#include "platform/forms/window.h"
#include "platform/report/designer/layout_design.h"

namespace tavelorn::report {

class DesignSheet;

/// The designer of a layout file: its page of bands and objects, the properties of what is selected, steps
/// back and forward, a preview and the save. A file that is not there yet is made as a new layout.
///
/// The preview prints over the selected work area, as the print would; with none, it prints the layout
/// without data, each field showing its expression.
class LayoutDesigner : public Window {
public:
    LayoutDesigner(QString path, QString caption);

    LayoutDesign& design() { return design_; }
    const QString& path() const { return path_; }
    DesignSheet& sheet() const { return *sheet_; }

    void save();
    void undo();
    void redo();
    /// A new object below what is selected, or at the top of the selected band.
    void add(ObjectKind kind);
    /// The band chosen in the list beside the button.
    void addBand();
    /// A report variable, whose name is then typed.
    void addVariable();
    void remove();
    void preview();
    /// Asks for the colour of the text or lines ("pen") or of the background ("fill") of what is selected.
    void chooseColor(const QString& which);
    /// Asks for the file of the selected picture.
    void choosePicture();
    void zoomBy(int steps);

private:
    tavelorn::Layout layout() override;
    bool init() override;
    bool canClose() override;
    tavelorn::Layout tools();
    tavelorn::Layout properties();
    tavelorn::Layout objectProperties();
    tavelorn::Layout bandProperties();
    tavelorn::Layout variableProperties();
    /// What is shown while nothing is selected: the sheet.
    tavelorn::Layout sheetProperties();
    std::function<bool()> selectedIs(std::vector<ObjectKind> kinds) const;
    TextBox& numberBox(const QString& field);
    TextBox& formulaBox(const QString& field);
    /// A list of coded values of a field of the selected row, or of what the binding gives.
    ComboBox& choiceBox(const QString& name, Items items, std::optional<Binding> binding = {});
    /// What the properties show of the one selected row: its field, written as one step.
    Binding bound(const QString& field);
    /// A bit of the font style.
    Binding styleBit(int bit);
    /// A margin or another field of the settings row, shown while nothing is selected.
    Binding sheetField(const QString& field);
    /// A line of the settings row's printer settings.
    Binding printerLine(const QString& name, int otherwise);
    /// A text that the row holds as a literal: a label's text, a field's format.
    Binding literal(const QString& field);
    /// The kind of the one selected row, when it is shown; a band is ObjectKind::Band.
    std::optional<ObjectKind> selectedKind() const;
    bool selectedBandIs(BandKind kind) const;
    QString selectionText() const;
    QPoint placeForNew() const;
    /// Goes to the property that says most of what is selected.
    void openSelected();

    QString path_;
    QString caption_;
    LayoutDesign design_;
    DesignSheet* sheet_ = nullptr;
    int newBand_ = int(BandKind::GroupHeader);
};

/// Opens the designer on a layout and does not wait. A path without an extension gets that of its type: "L"
/// a label layout (.LBX), anything else a report layout (.FRX).
void designLayout(const QString& path, const QString& type, const QString& caption);
/// The same, waiting until the designer is closed, as a print manager does before it shows the layout anew.
void designLayoutAndWait(const QString& path, const QString& type, const QString& caption);

} // namespace tavelorn::report
