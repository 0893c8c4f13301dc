#pragma once

#include "platform/forms/window.h"
#include "shell/start/start_parameters.h"

namespace tavelorn {

/// Asks for a login name and a password, and for the firm when they open several.
class loginwin : public Window {
public:
    /// The row of SYLUSK that the user has proved to be theirs; nothing when they gave up.
    static std::optional<Record> ask(const StartParameters& parameters);

    explicit loginwin(const StartParameters& parameters);

private:
    Layout layout() override;
    bool isChoosingFirm() const { return matches_.size() > 1; }
    void confirm();
    void verify();
    void offerFirms();

    int onlyFirm_;
    QString order_;
    QString jmeno_;
    QString heslo_;
    int opakuj_ = 0; // failed attempts
    std::vector<Record> matches_;
    std::optional<Record> chosen_;
};

} // namespace tavelorn
