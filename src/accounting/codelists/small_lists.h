#pragma once

#include "codelists/editors/baseedit.h"
#include "handles/skksci.h"
#include "handles/ucbank.h"
#include "handles/ucckur.h"
#include "handles/uccpze.h"

namespace tavelorn {

/// The editor of a project.
class ucpjed : public baseedit {
public:
    explicit ucpjed(const EditorCall& call) : baseedit(call, "Definice projektu", SaveHook{"UCPROJ"}) {}

private:
    Layout fields() override;
};

/// The editor of a country, as travel allowances, items and the Intrastat statement name it.
class uccpzeed : public baseedit {
public:
    explicit uccpzeed(const EditorCall& call) : baseedit(call, "Definice země", KeyCheck{uccpze::zeme}) {}

private:
    Layout fields() override;
};

/// The editor of a rate by which customs duty is computed, valid from a day on.
class ucckured : public baseedit {
public:
    explicit ucckured(const EditorCall& call)
        : baseedit(call, "Kurz pro výpočet cla", KeyCheck{ucckur::mena, ucckur::datum}) {}

private:
    Layout fields() override;
    void initform() override;
    void chooseCurrency(const Record& currency);
};

/// The editor of a payment type, which may name the unit whose document pays.
class ucpled : public baseedit {
public:
    explicit ucpled(const EditorCall& call) : baseedit(call, "Definice typu platby", SaveHook{"UCPLAT"}) {}

private:
    Layout fields() override;
};

/// The editor of a bank, domestic by its sort code or foreign by its identification.
class ucbaed : public baseedit {
public:
    explicit ucbaed(const EditorCall& call) : baseedit(call, "Definice banky", KeyCheck{ucbank::bakod}) {}

private:
    Layout fields() override;
    void initform() override;
    bool isDomestic() const;
};

/// The editor of a unit of measure.
class skksed : public baseedit {
public:
    explicit skksed(const EditorCall& call)
        : baseedit(call, "Definice položky číselníku měrných jednotek", SaveHook{"SKKUSY"}) {}

private:
    Layout fields() override;
};

/// The editor of a discount type, under which partners get their commodity discounts.
class skkscied : public baseedit {
public:
    explicit skkscied(const EditorCall& call) : baseedit(call, "Kód slevy", KeyCheck{skksci::komosl}) {}

private:
    Layout fields() override;
};

} // namespace tavelorn
