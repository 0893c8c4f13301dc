#pragma once

#include "stock/internal/internal_document.h"

namespace tavelorn {

/// The statement of a vending machine's visit (`iddoklad05`): an internal issue of the portions that the
/// machine was filled with, whose header names the machine, its takings, counter, tokens and test impulses,
/// and the route statement that it was saved from. A unit whose layout number is 05 opens its documents in
/// it.
class iddoklad05 : public iddoklad01 {
public:
    explicit iddoklad05(const DocumentCall& call);

private:
    Layout headerPages() override;
    QString captionText() const override;
    void nactinova() override;
    void nactidata() override;

    Control& machineField();
    void pickMachine();
    /// The route statement's number, from the document's external number.
    void showStatement();

    QString cislovykazu_;
};

} // namespace tavelorn
