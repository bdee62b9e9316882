#pragma once

#include <QColor>
#include <QDialog>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <functional>

class QLabel;

namespace volarium {

/// The About box: the program's icon, name, version and date, a credit line, and a link to the
/// home page. The link is a plain label that the dialog makes behave like a hyperlink: blue,
/// red with a hand cursor while the pointer is over it, opened by a left click (press and
/// release both on it).
///
/// After opening, the link rests for a while: it stays blue and opens nothing, so that a
/// double-click or an impatient second click does not open the page twice while the browser
/// starts. The dialog itself stays responsive throughout.
class AboutDialog : public QDialog {
public:
    /// Opens a web address in the user's browser.
    using UrlOpener = std::function<void(const QUrl&)>;

    /// `openUrl` defaults to the desktop's browser; `linkRest` is how long the link rests after
    /// opening.
    explicit AboutDialog(QWidget* parent = nullptr, UrlOpener openUrl = {},
                         std::chrono::milliseconds linkRest = std::chrono::seconds(2));

    /// The home page the link opens, as set in the build.
    static QUrl homePage();
    /// An address as the link shows it: without its scheme ("volarium.org").
    static QString withoutScheme(const QUrl& url);

    /// Whether `pos`, in the dialog's coordinates, is on the link. All four edges count: the
    /// left and top edges are the link's first column and row, the right and bottom edges the
    /// lines just past its last column and row (x = left + width, y = top + height), so a
    /// width-w link spans w + 1 columns.
    bool isOnLink(QPoint pos) const;

    /// The pointer is over the link and the link shows red.
    bool hovered() const { return hovered_; }
    /// The colour the link text is drawn in now.
    QColor linkColour() const;
    /// The link opened the page a moment ago and does not react yet.
    bool linkResting() const { return rest_.isActive(); }

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setHovered(bool hovered);
    /// The pointer went off the link in a way that sent the dialog no move over itself.
    void pointerLeftLink();
    /// The hand over the link, the arrow elsewhere.
    void pointAt(bool onLink);

    UrlOpener openUrl_;
    QLabel* link_;
    QTimer rest_;
    bool hovered_ = false;
    bool pressed_ = false;
};

}  // namespace volarium
