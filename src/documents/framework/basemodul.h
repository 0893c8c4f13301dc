#pragma once

#include "core/context/unit.h"
#include "ui/controls/table_member.h"
#include "ui/windows/mainform.h"

namespace tavelorn {

/// Whether a module window opens for a module that the firm's module table lacks.
enum class WithoutModuleRow {
    Refused, ///< SYSTEM 2, and no window
    Opens,   ///< in the unit alone, as a module with no tables of its own
};

/// The base of every module window: registers, documents and the module tools. It binds the window to one
/// unit of one module, which becomes the current context whenever the window is opened or activated, keeps
/// the module's header table open under an alias of its own (`aktdoali`), and runs the module's INITMODUL and
/// DESTMODUL hooks. Formulas see `modul`, `jednno`, `wdno`, the set numbers `dono`, `obno`, `skno`, `ucno`,
/// and `soubor`, `primin` and `aktdoali`.
///
/// A subclass does its own opening in initmodul() and its closing in destrmodul().
class basemodul : public mainform {
public:
    /// The unit is known from the constructor on, so that a layout may open its tables; a window whose
    /// module or unit is missing refuses to open.
    const Unit& unit() const { return *unit_; }
    bool hasUnit() const { return unit_.has_value(); }
    /// Whether the module has its row in SYMODS; only a window that opens without one finds it missing.
    bool hasModuleRow() const { return moduleFound_; }
    /// The unit's layout number as two digits (`wdno`).
    QString wdno() const;
    /// The module's header table in its order `primin`; only for a module that has one.
    Cursor& headers() { return **headers_; }
    const Cursor& headers() const { return **headers_; }
    bool hasHeaders() const { return headers_ != nullptr; }
    /// The alias under which formulas find the header table; empty for a module without one.
    QString headersAlias() const { return headers_ ? headers_->soubali() : QString(); }

    /// Whether this version can print documents: the print manager is there.
    static bool printingAvailable();
    /// Prints the document on which the header table stands (`dokltisk`), on the module's layout
    /// MODUL + "DOKL" + layout number, with the rows of its items or postings that the layouts read.
    void dokltisk();

private:
    QString modul_;

public:
    /// The module; only a window that works several modules changes it, by changeModule().
    const QString& Modul = modul_;
    /// The unit; the module's current one when the opener gave none.
    QString Jednno;

protected:
    basemodul(const QString& name, const QString& module, const QString& unit, Live<QString> caption = {},
              WithoutModuleRow withoutRow = WithoutModuleRow::Refused);

    /// Takes what the window keeps of the unit, at the start and after a change of unit.
    virtual void ulozjedn() {}
    /// Makes the unit current again (`setjedn`); the caption follows it.
    virtual void setjedn();
    /// The caption: module, its name, the unit and its name.
    virtual QString captionText() const;
    /// Moves the window to another unit of its module and opens that unit's header table; false when the
    /// module has no such unit.
    bool changeUnit(const QString& unit);
    /// The same for a unit of another module, for a window that works the documents of several.
    bool changeModule(const QString& module, const QString& unit);

    virtual bool initmodul() { return true; }
    virtual void activated(bool /*firstTime*/) {}
    virtual void destrmodul() {}

private:
    bool init() final;
    void whenActivated(bool firstTime) final;
    void whenClosed() final;
    void openHeaderTable();
    /// A unit may have a colour of its own, so that its documents are not taken for another unit's.
    void takeUnitColour();

    std::optional<Color> firmColour_;
    bool moduleFound_ = false;
    WithoutModuleRow withoutRow_;
    std::optional<Unit> unit_;
    std::unique_ptr<soubor> headers_;
};

/// Prints the document on which the header cursor stands, on the unit's layout MODUL + "DOKL" + layout
/// number, as its register prints it.
void printDocument(const Unit& unit, const Cursor& headers);

} // namespace tavelorn
