#pragma once

#include "platform/forms/forms.h"

namespace tavelorn {

inline constexpr auto CB_ZPET = "\\<Zpět";         ///< a step back in a wizard
inline constexpr auto CB_DALSI = "\\<Další";       ///< a step on
inline constexpr auto CB_DOKONCIT = "\\<Dokončit"; ///< saves what the steps have gathered

/// The pages of a window that leads the user through them one at a time, with Back and Next in place of tabs.
/// Steps are numbered from 1 as they are declared. A step that `offered` refuses is passed over both ways;
/// the first and the last are always offered, so Back ends at the first and Next at the last.
///
///     Wizard steps_{[this](int step) { return hasFieldsOn(step); }};
///     Column{steps_.pages({welcome(), ..., summary()}),
///            Buttons{steps_.back(), steps_.next([this] { return isFilled(); }), finish, cancel}}
class Wizard {
public:
    explicit Wizard(std::function<bool(int step)> offered) : offered_(std::move(offered)) {}

    /// The frame of the pages; step N is the page named "stranaN".
    Layout pages(const std::vector<Layout>& steps);
    Control& back();
    /// The default button, enabled while `mayGoOn` holds and the step is not the last.
    Control& next(Live<bool> mayGoOn);

    /// 0 before pages() has been laid out.
    int current() const;
    int count() const;
    bool isOffered(int step) const;
    /// Turns to a step as the user would, validating the field being typed in. False when refused.
    bool goTo(int step);
    bool goNext();
    bool goBack();
    /// The step on whose page a control stands; 0 for one outside the pages.
    int stepOf(const Control& control) const;
    Control& page(int step) const;

private:
    std::function<bool(int)> offered_;
    std::weak_ptr<Control> frame_;
};

} // namespace tavelorn
