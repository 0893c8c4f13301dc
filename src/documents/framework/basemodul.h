#pragma once

#include "core/context/unit.h"
#include "ui/windows/mainform.h"

namespace tavelorn {

/// The base of every module window: registers, documents and the module tools. It binds the window to one
/// unit of one module, which becomes the current context whenever the window is opened or activated, keeps
/// the module's header table open (`AktDoAli`), and runs the module's INITMODUL and DESTMODUL hooks.
///
/// A subclass does its own opening in initmodul() and its closing in destrmodul().
class basemodul : public mainform {
public:
    /// Valid once the window is open.
    const Unit& unit() const { return *unit_; }
    /// The unit's layout number as two digits (`wdno`).
    QString wdno() const;
    /// The module's header table in its order `primin`; null for a module without one.
    Cursor* headers() { return headers_ ? &*headers_ : nullptr; }

    const QString Modul;
    /// The unit; the module's current one when the opener gave none.
    QString Jednno;

protected:
    basemodul(const QString& name, const QString& module, const QString& unit, Live<QString> caption = {});

    /// Makes the unit current again and sets the caption (`setjedn`).
    void setjedn();
    /// The caption: module, its name, the unit and its name.
    virtual QString captionText() const;

    virtual bool initmodul() { return true; }
    virtual void activated(bool /*firstTime*/) {}
    virtual void destrmodul() {}

private:
    bool init() final;
    void whenActivated(bool firstTime) final;
    void whenClosed() final;

    std::optional<Unit> unit_;
    std::optional<Cursor> headers_;
};

} // namespace tavelorn
