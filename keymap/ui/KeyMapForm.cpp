// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "keymap/ui/KeyMapForm.h"

#include "keymap/ui/FormLayout.h"
#include "keymap/ui/HelpText.h"
#include "keymap/ui/InputsTable.h"
#include "keymap/ui/KeyCaptureController.h"
#include "keymap/ui/KeyListPopup.h"
#include "keymap/ui/KeyMapDocument.h"
#include "keymap/ui/PictureCache.h"
#include "keymap/ui/SlotBox.h"
#include "keytable/KeyTable.h"
#include "qtutils/Announcer.h"
#include "qtutils/Prompter.h"
#include "qtutils/QtText.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>

using namespace zorvat;

namespace {

const QColor kSharedKeyBase(kSharedKeyColour);

// The stick-press boxes (L3, R3) have a sunken border of their own; their
// background follows the mark for a shared key.
QString StickBoxStyle(bool shared)
{
    return QStringLiteral("QLineEdit { border: 2px inset #808080; background: %1; }")
        .arg(shared ? kSharedKeyBase.name() : QStringLiteral("white"));
}

} // namespace

KeyMapForm::KeyMapForm(KeyMapDocument& document, QWidget* parent) : QWidget(parent), m_document(document)
{
    setObjectName(QStringLiteral("KeyMapForm"));
    //: Accessible name (for screen readers) of the key map form.
    setAccessibleName(tr("键映射"));
    // A click on the bare form or the controller picture takes the focus, so
    // that capture ends there.
    setFocusPolicy(Qt::ClickFocus);
    setFixedSize(form::DuToPxX(form::kFormSize.W), form::DuToPxY(form::kFormSize.H));
    setAutoFillBackground(true);
    m_controller =
        RenderedPicture(QString::fromLatin1(form::kControllerPictureFile), form::kControllerPicture.size());
    BuildControls();
    document.SetDialogParent(this);
    connect(&document, &KeyMapDocument::Changed, this, &KeyMapForm::ShowDocument);
    connect(&document, &KeyMapDocument::CheckFailed, this, &KeyMapForm::FocusBox);
    ShowDocument();
    m_capture = new zorvat::KeyCaptureController(this, *this);
    connect(qApp, &QApplication::focusChanged, this, &KeyMapForm::OnFocusChanged);
}

KeyMapForm::~KeyMapForm()
{
    // The boxes and an open key list go after this part of the form: the
    // focus they give up must not call back into it.
    disconnect(qApp, nullptr, this, nullptr);
}

void KeyMapForm::BuildControls()
{
    QFont formFont = font();
    formFont.setPixelSize(12);
    setFont(formFont);

    auto placeBox = [](QLineEdit* box, int id, QRect rect) {
        box->setObjectName(QStringLiteral("slot%1").arg(id));
        box->setProperty(kBoxIdProperty, id);
        box->setAlignment(Qt::AlignCenter);
        box->setGeometry(rect);
        return box;
    };
    auto makeBox = [this, placeBox](int id, QRect rect) { return placeBox(new QLineEdit(this), id, rect); };
    auto makeSlotBox = [this, placeBox](int id) {
        const auto slot = static_cast<std::size_t>(id - kFirstSlotBoxId);
        m_slotBoxes[slot] = new SlotBox(this);
        placeBox(m_slotBoxes[slot], id, form::ToPixels(form::SlotBoxRects()[slot]));
    };

    // Created in template order, so that the later controls lie on top.
    for (int id : form::TabOrder()) {
        if (id < 1000 || id > 1020)
            continue;
        makeSlotBox(id);
    }

    //: Button on the key map form that writes the key map to the converter.
    m_sendButton = new QPushButton(tr("发送到设备"), this);
    m_sendButton->setObjectName(QStringLiteral("button1468"));
    m_sendButton->setProperty(kBoxIdProperty, form::kSendButtonId);
    m_sendButton->setGeometry(form::ToPixels(form::kSendButton));
    //: Accessible name (for screen readers) of the button that writes the key map to the converter.
    m_sendButton->setAccessibleName(tr("发送到设备"));
    connect(m_sendButton, &QPushButton::clicked, this, [this] { emit SendRequested(this); });

    for (const form::Picture& picture : form::Pictures()) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("picture%1").arg(picture.ResourceId));
        label->setGeometry(form::DuToPxX(picture.X), form::DuToPxY(picture.Y), picture.PixelW,
                           picture.PixelH);
        label->setPixmap(
            RenderedPicture(QString::fromLatin1(picture.File), QSize(picture.PixelW, picture.PixelH)));
        label->setAccessibleName(QCoreApplication::translate("FormPictures", picture.AccessibleName));
        label->setAccessibleDescription(help::HelpText::PictureText(picture.ResourceId));
        if (help::HelpText::NeedsLightPanel(picture.ResourceId)) {
            // Dark words on a transparent picture: a light panel keeps them
            // readable in the dark looks.
            label->setStyleSheet(QStringLiteral("QLabel { background-color: #fbfcfe; border-radius: 4px; }"));
        }
    }

    //: Label on the key map form beside the input box for the sniper mode key.
    auto* caption = new QLabel(tr("开启狙击模式"), this);
    caption->setObjectName(QStringLiteral("static1499"));
    caption->setGeometry(form::ToPixels(form::kSniperCaption));

    makeSlotBox(1021);
    caption->setBuddy(m_slotBoxes[21]);

    // The ranges the checks use, by the names of the boxes.
    auto* hint = new QLabel(
        //: Hint on the key map form giving the allowed range of each mouse setting.
        tr("调整范围    盲区：(1-100)； 灵敏度：(1-30)； 角度修正：(1-20)； 转向速度限制：(1-127)"), this);
    hint->setObjectName(QStringLiteral("hintLine"));
    hint->setGeometry(form::ToPixels(form::kHintLine).adjusted(0, -2, 0, 2));

    // Slot boxes take no typed text: key capture fills them. The palette keeps
    // the look of an ordinary box.
    for (std::size_t slot = 0; slot < m_slotBoxes.size(); ++slot) {
        SlotBox* box = m_slotBoxes[slot];
        QPalette palette = box->palette();
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::Text, Qt::black);
        box->setPalette(palette);
        const QString input = QString::fromUtf8(InputName(static_cast<int>(slot)));
        box->setAccessibleName(input);
        // The key list, from the narrow arrow at the box's right edge.
        //: Tooltip of the small arrow at an input box's right edge that opens the key list.
        box->ListArrow()->setToolTip(tr("从列表选择按键…"));
        //: Accessible name (for screen readers) of the small arrow that opens the key list; %1 is the input.
        box->ListArrow()->setAccessibleName(tr("%1：从列表选择按键…").arg(input));
        const int slotIndex = static_cast<int>(slot);
        connect(box, &SlotBox::KeyListRequested, this, [this, slotIndex] { OpenKeyList(slotIndex); });
        if (form::IsStickPressBox(box->property(kBoxIdProperty).toInt())) {
            box->setFrame(true);
            box->setStyleSheet(StickBoxStyle(false));
        }
    }

    // The mouse-setting boxes: group 1 rows top to bottom, then group 2.
    const auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    const auto& fields = MouseFields();
    for (int group = 0; group < 2; ++group) {
        for (int field = 0; field < kMouseFieldCount; ++field) {
            const MouseFieldInfo& info = fields[static_cast<std::size_t>(field)];
            const int id = group == 0 ? info.BoxId1 : info.BoxId2;
            const int rowY = form::MouseRowY()[static_cast<std::size_t>(field)];
            QLineEdit* box = makeBox(id, form::ToPixels({group == 0 ? form::kBoxX1 : form::kBoxX2, rowY,
                                                         form::kBoxW, form::kBoxH}));
            box->setValidator(digits);
            const int position = group * kMouseFieldCount + field;
            m_mouseBoxes[static_cast<std::size_t>(position)] = box;
            connect(box, &QLineEdit::textChanged, this,
                    [this, position](const QString& text) { m_document.SetMouseText(position, text); });
            connect(box, &QLineEdit::editingFinished, &m_document, &KeyMapDocument::EndMouseEdit);

            auto* label = new QLabel(QString::fromUtf8(MouseFieldName(field)), this);
            label->setObjectName(QStringLiteral("label%1").arg(id));
            label->setGeometry(form::ToPixels({group == 0 ? form::kLabelX1 : form::kLabelX2, rowY,
                                               form::kLabelW, form::kLabelH})
                                   .adjusted(0, -1, 0, 3));
            // A screen reader names the box by its group, its setting and its
            // range; the label beside it names only the setting, so it is
            // not the box's label for the screen reader.
            //: Accessible name part for a mouse setting box in the view mode column.
            const QString groupName =
                group == 0
                    ? tr("查看模式")
                    : /*: Accessible name part for a mouse setting box in the sniper mode column. */ tr(
                          "狙击模式");
            //: Accessible name (for screen readers) of a mouse setting box; %1 is the column (view or sniper
            //: mode), %2 the setting, %3 and %4 the lowest and highest value.
            box->setAccessibleName(tr("%1 %2，%3 到 %4")
                                       .arg(groupName, QString::fromUtf8(MouseFieldName(field)))
                                       .arg(info.Min)
                                       .arg(info.Max));
        }
    }

    QWidget* previous = nullptr;
    for (int id : form::TabOrder()) {
        QWidget* current = id == form::kSendButtonId ? static_cast<QWidget*>(m_sendButton) : Box(id);
        if (previous && current)
            setTabOrder(previous, current);
        previous = current;
    }
}

QWidget* KeyMapForm::SendBusyBox() const
{
    constexpr int kSendBusyBoxId = 1019;
    return Box(kSendBusyBoxId);
}

QLineEdit* KeyMapForm::Box(int boxId) const
{
    if (boxId >= kFirstSlotBoxId && boxId < kFirstSlotBoxId + kSlotCount)
        return m_slotBoxes[static_cast<std::size_t>(boxId - kFirstSlotBoxId)];
    for (int position = 0; position < kMouseValueCount; ++position) {
        if (MouseBoxId(position) == boxId)
            return m_mouseBoxes[static_cast<std::size_t>(position)];
    }
    return nullptr;
}

void KeyMapForm::ShowDocument()
{
    QList<int> changed;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        QLineEdit* box = m_slotBoxes[static_cast<std::size_t>(slot)];
        const QString text = m_document.SlotKeyName(slot);
        if (box->text() != text) {
            changed << slot;
            box->setText(text);
            box->setCursorPosition(0);
        }
        // A key on several inputs: the box is marked and names the others.
        // The tooltip gives the whole name, which a narrow box may cut short.
        const QString shared = m_document.SharedKeyText(slot);
        box->setToolTip(shared.isEmpty() ? text : text + QLatin1Char('\n') + shared);
        // The box's value is its key; the description says it again (a screen
        // reader speaks a short value poorly), what else holds it, and how to
        // record one.
        QStringList about;
        about
            << (text.isEmpty()
                    ? /*: Accessible description (for screen readers) of an input box that has no key. */ tr(
                          "无按键")
                    : text);
        if (!shared.isEmpty())
            about << shared;
        //: Accessible description (for screen readers) of an input box: how to map a key.
        about << tr("按 Enter 或单击后按下要映射的按键；F6 离开");
        //: Separator (full stop) between the sentences of an input box's accessible description.
        const QString description = about.join(tr("。"));
        if (box->accessibleDescription() != description)
            box->setAccessibleDescription(description);
        box->setProperty("sharedKey", !shared.isEmpty());
        QPalette palette = box->palette();
        palette.setColor(QPalette::Base, shared.isEmpty() ? QColor(Qt::white) : kSharedKeyBase);
        box->setPalette(palette);
        if (form::IsStickPressBox(kFirstSlotBoxId + slot) &&
            box->styleSheet() != StickBoxStyle(!shared.isEmpty()))
            box->setStyleSheet(StickBoxStyle(!shared.isEmpty()));
    }
    const auto& texts = m_document.MouseBoxTexts();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const QString text = ToQString(texts[i]);
        if (m_mouseBoxes[i]->text() != text) // keeps the cursor of the box being typed in
            m_mouseBoxes[i]->setText(text);
    }
    AnnounceSlots(changed);
}

void KeyMapForm::AnnounceSlots(const QList<int>& changed)
{
    // A capture, a pick, a clear or the undo of one is spoken; a whole new
    // key map (加载, 粘贴, 同步) is spoken by its command.
    constexpr int kSpokenAtMost = 3;
    if (!isVisible() || changed.isEmpty() || changed.size() > kSpokenAtMost)
        return;
    QStringList said;
    if (RecordingInTurn())
        return; // the next input's prompt says the key
    for (int slot : changed) {
        const QLineEdit* box = m_slotBoxes[static_cast<std::size_t>(slot)];
        const QString key =
            box->text().isEmpty()
                ? /*: Announced by the screen reader for an input that has no key after a change. */ tr(
                      "无按键")
                : box->text();
        //: Announced by the screen reader after a change; %1 is the input, %2 its key.
        said << (box->hasFocus() ? key : tr("%1：%2").arg(box->accessibleName(), key));
    }
    //: Separator between the changes the screen reader announces together.
    Announce(this, said.join(tr("；")));
}

void KeyMapForm::FocusBox(int boxId)
{
    QLineEdit* box = Box(boxId);
    if (!box)
        return;
    // A box scrolled out of view comes into view first, so that what is typed
    // next is seen where it goes.
    for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
        if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
            scroll->ensureWidgetVisible(box);
            break;
        }
    }
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

std::optional<int> KeyMapForm::FocusedSlot() const
{
    QWidget* focus = QApplication::focusWidget();
    if (!IsSlotBoxWidget(focus))
        return std::nullopt;
    return focus->property(kBoxIdProperty).toInt() - kFirstSlotBoxId;
}

int KeyMapForm::CurrentSlot() const
{
    if (const std::optional<int> focused = FocusedSlot())
        return *focused;
    if (m_inputsTable && m_inputsTable->hasFocus() && m_inputsTable->CurrentSlot() >= 0)
        return m_inputsTable->CurrentSlot();
    return m_lastSlot;
}

void KeyMapForm::ClearCurrentSlot()
{
    m_document.ClearSlot(CurrentSlot());
}

void KeyMapForm::OpenKeyList(int slot)
{
    if (slot < 0 || slot >= kSlotCount)
        return;
    m_lastSlot = slot;
    KeyListPopup::OpenForSlot(m_document, slot, m_slotBoxes[static_cast<std::size_t>(slot)]);
}

KeyListPopup* KeyMapForm::OpenKeyListPopup() const
{
    return findChild<KeyListPopup*>();
}

void KeyMapForm::OnFocusChanged(QWidget* old, QWidget* now)
{
    // Recording in turn ends when the user goes to another control of the
    // window; a message box or menu over it does not end it.
    if (RecordingInTurn() && now && now->window() == window() && now != Box(RecordingBoxId()))
        StopRecordingInTurn();
    const bool wasCapturing = IsSlotBoxWidget(old);
    const bool capturing = IsSlotBoxWidget(now);
    if (capturing)
        m_lastSlot = now->property(kBoxIdProperty).toInt() - kFirstSlotBoxId;
    if (wasCapturing || capturing)
        update(); // the frame around the focused slot box
}

void KeyMapForm::CaptureStateChanged(zorvat::CaptureState state)
{
    m_captureState = state;
    update();
    // Back in the box being recorded (after a message box, say): it captures
    // again.
    if (RecordingInTurn() && state == zorvat::CaptureState::Waiting && FocusedSlot() == RecordingSlot())
        QTimer::singleShot(0, this, [this] {
            if (RecordingInTurn() && FocusedSlot() == RecordingSlot())
                m_capture->StartCapturing();
        });
    emit CaptureChanged(state);
}

bool KeyMapForm::IsSlotBoxWidget(const QWidget* widget) const
{
    return widget && widget->parentWidget() == this && IsSlotBox(widget);
}

void KeyMapForm::AssignKeyCode(std::int32_t keyCode, int slot)
{
    m_document.AssignKeyCode(keyCode, slot);
    // Recording in turn: a key the table knows moves on to the next input,
    // once the key's own events are over.
    if (RecordingInTurn() && slot == RecordingSlot() &&
        m_document.Table().FindLastByKeyCode(keyCode).has_value()) {
        const QString captured = m_slotBoxes[static_cast<std::size_t>(slot)]->text();
        QTimer::singleShot(0, this, [this, index = m_recordIndex, captured] {
            if (m_recordIndex == index)
                RecordAt(index + 1, captured);
        });
    }
}

namespace {

// The slot boxes in the form's tab order: the order of recording in turn.
const std::vector<int>& RecordingOrder()
{
    static const std::vector<int> order = [] {
        std::vector<int> ids;
        for (int id : form::TabOrder())
            if (IsSlotBoxId(id))
                ids.push_back(id);
        return ids;
    }();
    return order;
}

} // namespace

int KeyMapForm::RecordingBoxId() const
{
    const auto& order = RecordingOrder();
    return m_recordIndex >= 0 && m_recordIndex < static_cast<int>(order.size())
               ? order[static_cast<std::size_t>(m_recordIndex)]
               : 0;
}

std::optional<int> KeyMapForm::RecordingSlot() const
{
    const int id = RecordingBoxId();
    return id != 0 ? std::optional<int>(id - kFirstSlotBoxId) : std::nullopt;
}

QString KeyMapForm::RecordingPrompt() const
{
    const int id = RecordingBoxId();
    //: Status bar and screen reader while recording in turn; %1 is the next input to press a key for.
    return id ? tr("下一个：%1").arg(Box(id)->accessibleName()) : QString();
}

void KeyMapForm::StartRecordingInTurn()
{
    const bool was = RecordingInTurn();
    RecordAt(0, QString());
    if (!was && RecordingInTurn())
        emit RecordingChanged(true);
}

void KeyMapForm::SkipInput()
{
    if (RecordingInTurn())
        RecordAt(m_recordIndex + 1, QString());
}

void KeyMapForm::StopRecordingInTurn()
{
    if (!RecordingInTurn())
        return;
    m_recordIndex = -1;
    emit RecordingChanged(false);
    emit CaptureChanged(m_captureState); // the status bar says what the box does now
}

void KeyMapForm::RecordAt(int index, const QString& captured)
{
    const auto& order = RecordingOrder();
    if (index >= static_cast<int>(order.size())) {
        StopRecordingInTurn();
        //: Announced by the screen reader when recording every input in turn has finished.
        const QString done = tr("依次录制完成");
        //: Separator between the captured key and the next announcement of the screen reader.
        Announce(this, captured.isEmpty() ? done : captured + tr("；") + done);
        return;
    }
    m_recordIndex = index;
    FocusBox(order[static_cast<std::size_t>(index)]);
    m_capture->StartCapturing();
    // The key just captured and the input that comes next, in one breath.
    //: Separator between the captured key and the next announcement of the screen reader.
    Announce(this, captured.isEmpty() ? RecordingPrompt() : captured + tr("；") + RecordingPrompt());
    emit CaptureChanged(m_captureState);
}

void KeyMapForm::ShowReservedKeyMessage()
{
    //: Message box when F1 to F8 are pressed in an input box; they cannot be mapped.
    m_document.GetPrompter().Message(this, tr("F1~F8 预留给高级校准"));
}

void KeyMapForm::SetInputsTable(InputsTable* table)
{
    m_inputsTable = table;
}

void KeyMapForm::LeaveSlotBoxes()
{
    StopRecordingInTurn();
    if (m_inputsTable && m_inputsTable->isVisible()) {
        m_inputsTable->activateWindow(); // the table may float in a window of its own
        m_inputsTable->FocusSlot(m_lastSlot);
        return;
    }
    m_mouseBoxes[0]->setFocus(Qt::ShortcutFocusReason);
}

void KeyMapForm::ReturnToSlotBox()
{
    window()->activateWindow();
    m_slotBoxes[static_cast<std::size_t>(m_lastSlot)]->setFocus(Qt::ShortcutFocusReason);
}

void KeyMapForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(form::kControllerPicture.topLeft(), m_controller);
    // The settings grid: one-unit sunken black lines.
    for (const form::GridLine& line : form::GridLines()) {
        const QRect r = form::ToPixels(line.Rect);
        painter.fillRect(r, Qt::black);
        if (r.width() > r.height())
            painter.fillRect(QRect(r.left(), r.bottom() + 1, r.width(), 1), palette().color(QPalette::Light));
        else
            painter.fillRect(QRect(r.right() + 1, r.top(), 1, r.height()), palette().color(QPalette::Light));
    }
    // The focused slot box: a solid frame in the highlight colour while it
    // captures every key, a dashed one while it waits for Enter or a click.
    if (QWidget* focused = QApplication::focusWidget(); IsSlotBoxWidget(focused)) {
        const bool capturing = m_captureState == zorvat::CaptureState::Capturing;
        const QRect around = focused->geometry().adjusted(-3, -3, 3, 3);
        QPen pen(palette().color(QPalette::Active, QPalette::Highlight), capturing ? 3 : 2);
        pen.setJoinStyle(Qt::MiterJoin);
        if (!capturing) {
            pen.setStyle(Qt::CustomDashLine);
            pen.setDashPattern({2, 1.5});
        }
        painter.setPen(pen);
        painter.drawRect(capturing ? around.adjusted(1, 1, -2, -2) : around.adjusted(1, 1, -1, -1));
    }
}

void KeyMapForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_slotBoxes[4]->setFocus(Qt::OtherFocusReason); // D-pad up
}
