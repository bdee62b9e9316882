#include "ui/about_dialog.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/program_icon.h"
#include "ui/widget_rows.h"

#ifndef VOLARIUM_HOME_PAGE
#error "VOLARIUM_HOME_PAGE must name the home page, e.g. \"https://volarium.org\""
#endif

namespace volarium {

namespace {

const QColor kLinkColour(0, 0, 255);
const QColor kHoveredLinkColour(255, 0, 0);

}  // namespace

AboutDialog::AboutDialog(QWidget* parent, UrlOpener openUrl, std::chrono::milliseconds linkRest)
    : QDialog(parent), openUrl_(std::move(openUrl)) {
    if (!openUrl_) {
        openUrl_ = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    }
    setWindowTitle(QStringLiteral("About Volarium..."));

    auto* icon = new QLabel;
    icon->setObjectName(QStringLiteral("icon"));
    icon->setPixmap(programIcon().pixmap(32, 32));
    icon->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    icon->setLineWidth(2);
    icon->setFixedSize(icon->sizeHint());
    auto* name = new QLabel(QStringLiteral("Volarium"));
    QFont nameFont = name->font();
    nameFont.setBold(true);
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.4);
    name->setFont(nameFont);
    auto* heading = new QHBoxLayout;
    heading->addWidget(icon);
    heading->addSpacing(10);
    heading->addWidget(name);
    heading->addStretch();

    // The label takes no mouse input of its own, so the dialog sees every move, press and
    // release over it and does the hit test itself.
    link_ = new QLabel(withoutScheme(homePage()));
    link_->setObjectName(QStringLiteral("link"));
    link_->setAttribute(Qt::WA_TransparentForMouseEvents);
    link_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setMouseTracking(true);
    setHovered(false);

    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->addLayout(heading);
    layout->addSpacing(8);
    layout->addWidget(centredLabel(QStringLiteral("v0.92  8th Feb 2004")));
    layout->addWidget(centredLabel(QStringLiteral("by the Volarium developers")));
    layout->addSpacing(12);
    layout->addLayout(spacedRow({link_}));
    layout->addSpacing(16);
    layout->addLayout(spacedRow({ok}));
    ok->setFocus();

    // Moves over the other controls go to them and stop there; the pointer arriving on one of
    // them still means it has left the link.
    for (QWidget* w : findChildren<QWidget*>()) {
        if (w != link_) {
            w->installEventFilter(this);
        }
    }

    rest_.setSingleShot(true);
    rest_.setInterval(linkRest);
}

QUrl AboutDialog::homePage() {
    return QUrl(QStringLiteral(VOLARIUM_HOME_PAGE));
}

QString AboutDialog::withoutScheme(const QUrl& url) {
    QString text = url.toDisplayString(QUrl::RemoveScheme);
    if (text.startsWith(QStringLiteral("//"))) {
        text.remove(0, 2);
    }
    return text;
}

bool AboutDialog::isOnLink(QPoint pos) const {
    const QRect area(link_->mapTo(this, QPoint(0, 0)), link_->size());
    return area.left() <= pos.x() && pos.x() <= area.left() + area.width() &&
           area.top() <= pos.y() && pos.y() <= area.top() + area.height();
}

QColor AboutDialog::linkColour() const {
    return link_->palette().color(QPalette::WindowText);
}

void AboutDialog::setHovered(bool hovered) {
    hovered_ = hovered;
    QPalette palette = link_->palette();
    palette.setColor(QPalette::WindowText, hovered ? kHoveredLinkColour : kLinkColour);
    link_->setPalette(palette);  // repaints the link
}

void AboutDialog::pointAt(bool onLink) {
    setCursor(onLink ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void AboutDialog::mouseMoveEvent(QMouseEvent* event) {
    const bool onLink = isOnLink(event->position().toPoint());
    if (onLink != hovered_ && !(onLink && linkResting())) {
        setHovered(onLink);
    }
    pointAt(onLink);
}

void AboutDialog::mousePressEvent(QMouseEvent* event) {
    const bool onLink = isOnLink(event->position().toPoint());
    if (event->button() == Qt::LeftButton) {
        pressed_ = onLink;
    }
    if (onLink) {
        pointAt(true);
    }
}

void AboutDialog::mouseReleaseEvent(QMouseEvent* event) {
    if (!isOnLink(event->position().toPoint())) {
        return;
    }
    pointAt(true);
    if (event->button() != Qt::LeftButton || !pressed_) {
        return;
    }
    pressed_ = false;
    if (linkResting()) {
        return;
    }
    // Blue again at once, though the pointer is still over the link: it shows red only after
    // the pointer next moves (and the rest is over).
    setHovered(false);
    rest_.start();
    openUrl_(homePage());
}

void AboutDialog::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double-click has already come as a press; it starts no new click,
    // so the release that follows opens nothing more.
    pressed_ = false;
    if (isOnLink(event->position().toPoint())) {
        pointAt(true);
    }
}

void AboutDialog::pointerLeftLink() {
    if (hovered_) {
        setHovered(false);
    }
    pointAt(false);
}

void AboutDialog::leaveEvent(QEvent* event) {
    // A quick move off the dialog leaves no move event over it to turn the link blue.
    pointerLeftLink();
    QDialog::leaveEvent(event);
}

bool AboutDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter) {
        pointerLeftLink();
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace volarium
