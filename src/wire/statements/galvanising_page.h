#pragma once

#include "wire/pricing/piece_rate.h"
#include "wire/statements/input_material.h"
#include "wire/statements/statement_page.h"

namespace tavelorn {

class ComboBox;

/// The galvanising page (`pozink`): a batch of wire galvanised into an output of its own kind, diameter and
/// winding. Its save writes the statement row and a production order that issues the batch and receives the
/// galvanised wire.
class GalvanisingPage : public StatementPage {
public:
    explicit GalvanisingPage(qvt02& window);

    int type() const override { return 3; }
    QString name() const override { return "pozink"; }
    Layout layout() override;
    void load(const Record& row) override;
    bool save() override;

private:
    QString suffix() const;
    QString outputCode() const;
    QString outputSerial() const;
    PieceRateArguments pieceRateArguments() const;
    void clear();

    InputMaterial input_;
    QString odruh_, onavin_, otyptahu_;
    Decimal oprumer_, omnoz_, odist_;
};

/// The drawing types of `typytahu` of a plant: type and description.
Items drawingTypes(const QString& provoz);
/// The box "otyptahu" of the way of processing, one of the drawing types of the window's plant; entered
/// only once the statement names its plant.
ComboBox& drawingTypeBox(qvt02& window, QString& value);
/// The row of a drawing type of the plant; an empty record when the type is empty or not there.
Record drawingTypeRow(const QString& provoz, const QString& typ);
/// The output windings of `naviny` after an empty entry: winding and description.
Items outputWindingList();

} // namespace tavelorn
