#include "DeferredIconStyle.h"

#include <QIconEngine>
#include <QPointer>
#include <QStyleOption>

#include <memory>
#include <optional>

namespace {

// The icon the style would give, asked for at its first use.
class DeferredIconEngine : public QIconEngine {
public:
    DeferredIconEngine(const QStyle* style, QStyle::StandardPixmap which, const QWidget* widget)
        : state_(std::make_shared<State>(State{style, which, widget, {}}))
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }

    // Asked when the button is made; the style's own icon is never empty.
    bool isNull() override { return state_->Icon ? state_->Icon->isNull() : !state_->Style; }

    QString key() const override { return QStringLiteral("DeferredIconEngine"); }

    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    struct State {
        QPointer<const QStyle> Style;
        QStyle::StandardPixmap Which;
        QPointer<const QWidget> Widget;
        std::optional<QIcon> Icon;
    };

    const QIcon& Icon()
    {
        if (!state_->Icon) {
            // A style gone meanwhile (the application's style replaced) leaves no icon.
            state_->Icon = state_->Style ? state_->Style->standardIcon(state_->Which, nullptr, state_->Widget.data())
                                         : QIcon();
        }
        return *state_->Icon;
    }

    std::shared_ptr<State> state_;  // copies share the icon once it is read
};

} // namespace

QIcon DeferredIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    if (icon == SP_ToolBarHorizontalExtensionButton && !option)
        return QIcon(new DeferredIconEngine(baseStyle(), icon, widget));
    return QProxyStyle::standardIcon(icon, option, widget);
}
