#pragma once

#include <QProxyStyle>

// The application's own style, drawing exactly as it does, except that the icon of
// the menu bar's overflow button is read only when it is first drawn. The menu bar
// asks for that icon when it is made, and reading it probes every image format
// plugin (loading gif, ico and jpeg with their libraries), for a button that only
// shows when the menus do not fit.
class DeferredIconStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override;
};
