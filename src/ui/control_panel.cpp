/*
 * Builds the panel's controls and carries changes both ways between them and the simulation and
 * camera. A slider moved by the user reaches onSliderMoved, which passes the value on and returns
 * the focus to the main frame. Values coming from the program are written by the set and show
 * methods, and settingByCode_ is raised around slider changes so that they do not come back as
 * user moves. The camera control is attached after construction, and has to be there before a
 * camera button is clicked.
 */
#include "ui/control_panel.h"

#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include "camera/camera_control.h"
#include "gfx/flock_look.h"
#include "run/run_options.h"
#include "sim/simulation.h"
#include "ui/readouts.h"
#include "ui/widget_rows.h"

namespace volarium {

namespace {

/// The key to the hunt's marks, on the predators' read-outs: a watcher cannot tell the two reds
/// apart by guessing. (A row of its own would fall below a panel of the window's start size.)
QString huntKey() {
    // QColor::name() gives the #rrggbb form that the rich text needs, so the squares follow the
    // colour constants when those change.
    const auto swatch = [](const Point3& c) {
        return QStringLiteral("<span style=\"color:%1\">\u25a0</span>")
            .arg(QColor::fromRgbF(c.x, c.y, c.z).name());
    };
    return QStringLiteral("<p>") + swatch(kAttackingPredatorColour) +
           QStringLiteral(" attacking ") + swatch(kPredatorColour) +
           QStringLiteral(
               " not attacking</p><p>Predators are darts numbered as Follow Predator "
               "counts them: bright red while they attack, with a line to the flyer "
               "attacked, dark red while they cruise, rest or climb. A yellow star "
               "marks a catch, frightened flyers are tinted red, and each flyer in a "
               "gust carries a blue arrow of the wind.</p>");
}

QPushButton* button(const QString& text) {
    auto* b = new QPushButton(text);
    b->setFocusPolicy(Qt::NoFocus);  // the keys keep driving the camera
    return b;
}

}  // namespace

// The panel keeps a pointer to `doc`, which must outlive it. `focusMainFrame` is called without a
// check, so it has to hold a function.
ControlPanel::ControlPanel(Simulation& doc, std::function<void()> focusMainFrame, QWidget* parent)
    : QWidget(parent), doc_(&doc), focusMainFrame_(std::move(focusMainFrame)) {
    // The 20 here has to match the slider's start on the next line: makeSlider sets that position
    // before it connects the signal, so no move arrives to correct the text.
    countText_ = centredLabel(QStringLiteral("Number of Flyers: %1").arg(20));
    countSlider_ = makeSlider(QStringLiteral("flyerCountSlider"), 0, kWindowMaxFlyers, 20);
    const auto cameraSlider = [this](const QString& name, CameraSlider s) {
        const SliderRange r = sliderRange(s);
        return makeSlider(name, r.minimum, r.maximum, r.start);
    };
    meshText_ = centredLabel(
        QStringLiteral("Flyers' Mesh Size: %1").arg(sliderRange(CameraSlider::MeshSize).start));
    meshSlider_ = cameraSlider(QStringLiteral("meshSizeSlider"), CameraSlider::MeshSize);
    distanceText_ = centredLabel(QStringLiteral("Camera Distance: "));
    distanceSlider_ = cameraSlider(QStringLiteral("distanceSlider"), CameraSlider::Distance);
    elevationText_ = centredLabel(QStringLiteral("Camera Elevation: "));
    elevationSlider_ = cameraSlider(QStringLiteral("elevationSlider"), CameraSlider::Elevation);
    rotationText_ = centredLabel(QStringLiteral("Camera Rotation: "));
    rotationSlider_ = cameraSlider(QStringLiteral("rotationSlider"), CameraSlider::Rotation);
    cameraStatus_ = centredLabel(QStringLiteral("Camera On: Landscape"));
    frameRateText_ = centredLabel(QStringLiteral("Frames per Second: "));
    timeText_ = centredLabel(QStringLiteral("Time: "));
    predatorsText_ = centredLabel(QStringLiteral("Predators: 0"));
    catchesText_ = centredLabel(QStringLiteral("Catches: 0"));
    windText_ = centredLabel(QString::fromStdString(windText({})));
    predatorsText_->setToolTip(huntKey());
    catchesText_->setToolTip(huntKey());

    centre_ = button(QStringLiteral("Centre Angle"));
    changeView_ = button(QStringLiteral("Change View"));
    previous_ = button(QStringLiteral("Prev Boid"));
    next_ = button(QStringLiteral("Next Boid"));
    startStop_ = button(QStringLiteral("Stop"));
    // The camera buttons look up cameraControl_ when clicked, not now, which is why it may still
    // be null while they are connected.
    connect(centre_, &QPushButton::clicked, this, [this] { cameraControl_->centreRotation(); });
    connect(changeView_, &QPushButton::clicked, this, [this] { cameraControl_->changeView(); });
    connect(previous_, &QPushButton::clicked, this, [this] { cameraControl_->previousFlyer(); });
    connect(next_, &QPushButton::clicked, this, [this] { cameraControl_->nextFlyer(); });
    connect(startStop_, &QPushButton::clicked, this, [this] { startStop(); });
    // While the slider is held, showFlyerCount leaves it alone. On release it goes to the flock's
    // present size: dragged to 50 with 20 flying, it returns to 20, while the target stays 50.
    connect(countSlider_, &QSlider::sliderReleased, this,
            [this] { showFlyerCount(doc_->flyerCount()); });

    // No layout adopts these controls, so the panel takes them as children here, which makes it
    // own and show them. A new control needs an entry both here and in placeControls.
    for (QWidget* w : std::initializer_list<QWidget*>{
             countText_,      countSlider_,   meshText_,        meshSlider_,    distanceText_,
             distanceSlider_, elevationText_, elevationSlider_, rotationText_,  rotationSlider_,
             centre_,         cameraStatus_,  changeView_,      previous_,      next_,
             frameRateText_,  timeText_,      startStop_,       predatorsText_, catchesText_,
             windText_}) {
        w->setParent(this);
    }
    placeControls();
}

void ControlPanel::resizeEvent(QResizeEvent* /*event*/) {
    placeControls();
}

void ControlPanel::placeControls() {
    // Fixed rows from the top, whatever the height; the gaps between them are the panel's own
    // background.
    const int w = width();
    // The margin is taken off both sides: in a panel 200 wide, a margin of 40 puts a control at x
    // 40 with width 120.
    const auto row = [w](QWidget* control, int y, int height, int margin = 0) {
        control->setGeometry(margin, y, w - 2 * margin, height);
    };
    row(countText_, 9, 18);
    row(countSlider_, 27, 27);
    row(meshText_, 72, 18);
    row(meshSlider_, 90, 27);
    row(distanceText_, 135, 18);
    row(distanceSlider_, 153, 27);
    row(elevationText_, 198, 18);
    row(elevationSlider_, 216, 27);
    row(rotationText_, 261, 18);
    row(rotationSlider_, 279, 27);
    row(centre_, 306, 27, 40);
    row(cameraStatus_, 351, 18);
    row(changeView_, 369, 27, 40);
    // The boid buttons share their row at any width: x 10..100 and 100..190 in 200 pixels.
    previous_->setGeometry(10, 402, w / 2 - 10, 27);
    // Subtracting w / 2 gives an odd pixel to this button and keeps 10 pixels free at the right:
    // at width 201, previous_ is 90 wide and next_ 91.
    next_->setGeometry(w / 2, 402, w - 10 - w / 2, 27);
    row(frameRateText_, 447, 18);
    row(timeText_, 465, 18);
    row(startStop_, 483, 27, 40);
    // The hunt's read-outs in the two rows left above the foot of the window's start size.
    predatorsText_->setGeometry(0, 512, w / 2, 18);
    catchesText_->setGeometry(w / 2, 512, w - w / 2, 18);
    row(windText_, 530, 18);
}

QSlider* ControlPanel::makeSlider(const QString& name, int minimum, int maximum, int position) {
    auto* s = new QSlider(Qt::Horizontal);
    s->setObjectName(name);
    // The range goes first because QSlider clips a value to its current range, 0 to 99 by default.
    s->setRange(minimum, maximum);
    s->setValue(position);
    s->setFocusPolicy(Qt::NoFocus);
    // Connected after the start value is set, so building the panel neither sets a target nor
    // moves the focus. Later changes made by code are stopped by the flag.
    connect(s, &QSlider::valueChanged, this, [this, s] {
        if (!settingByCode_) {
            onSliderMoved(s);
        }
    });
    return s;
}

QSlider* ControlPanel::slider(CameraSlider s) const {
    switch (s) {
        case CameraSlider::MeshSize:
            return meshSlider_;
        case CameraSlider::Distance:
            return distanceSlider_;
        case CameraSlider::Elevation:
            return elevationSlider_;
        // Rotation leaves the switch for the return below it, so that every path returns a slider.
        case CameraSlider::Rotation:
            break;
    }
    return rotationSlider_;
}

int ControlPanel::position(CameraSlider s) const {
    return slider(s)->value();
}

void ControlPanel::setPosition(CameraSlider s, int position) {
    // setValue emits valueChanged before it returns, so raising the flag around the call is enough
    // to keep onSliderMoved out.
    settingByCode_ = true;
    slider(s)->setValue(position);  // the slider keeps it within its range
    settingByCode_ = false;
}

int ControlPanel::minimum(CameraSlider s) const {
    return slider(s)->minimum();
}
int ControlPanel::maximum(CameraSlider s) const {
    return slider(s)->maximum();
}

void ControlPanel::showCameraSettings(int distance, int elevation, int rotation) {
    distanceText_->setText(QStringLiteral("Camera Distance: %1").arg(distance));
    elevationText_->setText(QStringLiteral("Camera Elevation: %1").arg(elevation));
    rotationText_->setText(QStringLiteral("Camera Rotation: %1").arg(rotation));
}

void ControlPanel::showCameraTarget(const std::string& text) {
    cameraStatus_->setText(QString::fromStdString(text));
}

int ControlPanel::meshSize() const {
    return meshSlider_->value();
}

void ControlPanel::stepMeshSize(int delta) {
    setPosition(CameraSlider::MeshSize, meshSize() + delta);
    // setPosition silences the signal, so the handler is called by hand. It therefore also runs at
    // the end of the range, where the value stays the same, and the focus still goes back.
    onSliderMoved(meshSlider_);
}

void ControlPanel::showFlyerCount(int count) {
    countText_->setText(QStringLiteral("Number of Flyers: %1").arg(count));
    setCountSlider(count);
}

void ControlPanel::setCountSlider(int count) {
    // Moving the slider during a drag would pull the handle from under the pointer. A count above
    // the slider's maximum leaves it at its end, though showFlyerCount's text gives the full
    // number.
    if (!countSlider_->isSliderDown()) {
        settingByCode_ = true;
        countSlider_->setValue(count);
        settingByCode_ = false;
    }
}

void ControlPanel::setCountLimit(int limit) {
    // Lowering the maximum can move the slider and emit valueChanged: at 50 with a limit of 40, it
    // drops to 40. Without the flag that would become a new target count.
    settingByCode_ = true;
    countSlider_->setMaximum(limit);
    settingByCode_ = false;
}

void ControlPanel::showFrameRate(int framesPerSecond) {
    frameRateText_->setText(QStringLiteral("Frames per Second: %1").arg(framesPerSecond));
}

void ControlPanel::showSimulationTime() {
    if (doc_->clock().stopped()) {
        return;  // the read-out keeps its last text
    }
    timeText_->setText(QString::fromStdString(
        simulationTimeText(doc_->clock().simulationTicks(), doc_->clock().frequency())));
}

void ControlPanel::showHunt() {
    const Hunt& hunt = doc_->hunt();
    // The remembered counts start at 0, like the constructor's texts, so the labels stay untouched
    // until a count differs.
    if (hunt.predatorCount() != shownPredators_) {
        shownPredators_ = hunt.predatorCount();
        predatorsText_->setText(QStringLiteral("Predators: %1").arg(shownPredators_));
    }
    if (hunt.catches() != shownCatches_) {
        shownCatches_ = hunt.catches();
        catchesText_->setText(QStringLiteral("Catches: %1").arg(shownCatches_));
    }
    // Compares the finished text rather than the drift, so a change too small to show sets
    // nothing.
    if (std::string wind = windText(hunt.windDrift()); wind != shownWind_) {
        shownWind_ = std::move(wind);
        windText_->setText(QString::fromStdString(shownWind_));
    }
}

void ControlPanel::startStop() {
    doc_->toggleRunning();
    // The button's text is read back from the clock, so this has to follow the toggle.
    showRunState();
    focusMainFrame_();
}

void ControlPanel::showRunState() {
    // Names what a click will do next, not the present state.
    startStop_->setText(doc_->clock().stopped() ? QStringLiteral("Start") : QStringLiteral("Stop"));
}

void ControlPanel::onSliderMoved(QSlider* moved) {
    if (moved == countSlider_) {
        // Sets only the target; the count read-out waits for showFlyerCount.
        doc_->setTargetCount(moved->value());
    } else if (moved == meshSlider_) {
        meshText_->setText(QStringLiteral("Flyers' Mesh Size: %1").arg(moved->value()));
        // A rider's distance grows with the size.
        if (cameraControl_ != nullptr && cameraControl_->cameraMode() != CameraMode::Landscape) {
            cameraControl_->updateCamera();
        }
    } else if (cameraControl_ != nullptr) {
        // Count and mesh size are handled above, so a slider that is neither rotation nor
        // elevation is the distance slider.
        cameraControl_->onSliderMoved(moved == rotationSlider_    ? CameraSlider::Rotation
                                      : moved == elevationSlider_ ? CameraSlider::Elevation
                                                                  : CameraSlider::Distance);
    }
    // Reached from every branch, even with no camera control yet, so the keys work again after any
    // slider move.
    focusMainFrame_();
}

}  // namespace volarium
