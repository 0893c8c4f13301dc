#pragma once

#include "core/context/unit.h"
#include "ui/controls/table_member.h"
#include "ui/windows/mainform.h"

namespace tavelorn {

/// What a register needs of the module window that every document module shares: one module and unit made
/// the current context whenever the window is worked in, and the module's header table open under an alias
/// of the window's own. The document framework's full module window takes its place; until then the
/// registers carry this much of it.
class RegisterModuleWindow : public mainform {
    // Set before the members below, from the colour that the firm gave the window.
    std::optional<Color> firmColour_;

public:
    RegisterModuleWindow(const QString& name, const QString& module, const QString& unit);

    // The unit and its sets, as ulozjedn() leaves them.
    QString modul, jednno, wdno, dono, obno, skno, ucno;
    /// The header table's stem and main tag; empty for a module without one.
    QString soubor, primin;

    /// The unit being worked in. A window whose unit is missing refuses to open.
    const Unit& unit() const { return *unit_; }
    bool hasUnit() const { return unit_.has_value(); }
    /// The header table, which formulas find as `aktdoali`.
    Cursor& headers() { return **headers_; }
    const Cursor& headers() const { return **headers_; }
    bool hasHeaders() const { return headers_ != nullptr; }
    QString headersAlias() const { return headers_ ? headers_->soubali() : QString(); }

    /// Takes the set numbers of the unit.
    virtual void ulozjedn();
    /// Makes the window's module and unit the current context, and captions the window.
    virtual void setjedn();

protected:
    /// Finds the module and unit, runs the opening hook and opens the header table. False, after telling the
    /// user, when the module or the unit is missing.
    bool init() override;
    void whenActivated(bool firstTime) override;
    void whenClosed() override;

    /// Moves the window to another unit of its module and opens that unit's header table.
    bool changeUnit(const QString& unit);

private:
    void openHeaders();
    void takeUnitColour();

    std::optional<Unit> unit_;
    std::unique_ptr<tavelorn::soubor> headers_;
};

} // namespace tavelorn
