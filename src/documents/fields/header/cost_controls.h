#pragma once

#include "documents/fields/header/header_field.h"
#include "ui/combos/novecombo.h"

namespace tavelorn {

/// The header's cost centre: a new one moves the items that had the old one, or none, along with it.
class dokstredisko : public maincombo {
protected:
    void onPlaced() override;
    void onEnter() override;
    Verdict check() override;

private:
    QString atEntry_;
};

/// The header's project, under PROJPRKOD only of the header's partner; it moves the items as the cost centre
/// does, and then must be a project of the list or empty.
class dokprojekt : public novecombo {
public:
    dokprojekt();

protected:
    void onPlaced() override;
    void onEnter() override;
    Verdict check() override;

private:
    QString atEntry_;
};

/// The cost centre and the project of an item, plain lists.
class polstredisko : public maincombo {
protected:
    void onPlaced() override;
};
class polprojekt : public maincombo {
protected:
    void onPlaced() override;
};

/// The product of an assembly, which needs the target location first; the KODSEST hook takes it.
class dokkodsest : public Fluent<dokkodsest, HeaderTextBox> {
public:
    dokkodsest();

protected:
    bool mayEnter() override;
    void onEnter() override;
    std::vector<Value> hookArguments() override;
};

/// An account of the chart, checked by the field's hook with the control's path.
class dokucetno : public Fluent<dokucetno, HeaderTextBox> {
public:
    dokucetno() { length(10); }
};

/// The payment type; one that rounds its documents switches the rounding of the total on.
class dokplatba : public maincombo {
protected:
    void onPlaced() override;
    Verdict check() override;
};

/// The kind of transport, a plain list.
class dokdoprava : public maincombo {
protected:
    void onPlaced() override;
};

/// An item's country of origin and its classification code.
class polzeme : public Fluent<polzeme, TextBox> {
public:
    polzeme() { length(20); }
};
class polskp : public Fluent<polskp, TextBox> {
public:
    polskp() { length(15); }
};

} // namespace tavelorn
