#include "keymap/ui/CKeymap.h"

#include "keymap/KeyMapCheck.h"
#include "keymap/ui/CZorvatkey15Doc.h"
#include "keymap/ui/FormLayout.h"
#include "keymap/ui/HelpText.h"
#include "keymap/ui/KeyCaptureController.h"
#include "keymap/ui/KeyListPopup.h"
#include "keymap/ui/PictureCache.h"
#include "keytable/KeyNames.h"
#include "keytable/KeyTable.h"
#include "qtutils/Prompter.h"
#include "qtutils/QtText.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>

using namespace zorvat;

namespace {

const char* const kBoxIdProperty = "zorvatBoxId";

// A slot box that holds a key on other inputs too: a warning colour that the
// box's fixed black text stays readable on in every look.
const QColor kSharedKeyBase(255, 214, 140);

// The stick-press boxes (L3, R3) have a sunken border of their own; their
// background follows the mark for a shared key.
QString StickBoxStyle(bool shared)
{
    return QStringLiteral("QLineEdit { border: 2px inset #808080; background: %1; }")
        .arg(shared ? kSharedKeyBase.name() : QStringLiteral("white"));
}

// A small grey triangle pointing down: the arrow that opens a box's key list.
// It stays small so that the box keeps its room for the key's name.
QIcon ListArrowIcon()
{
    QIcon icon;
    for (const qreal scale : {1.0, 2.0}) {
        QPixmap pixmap(QSize(9, 9) * scale);
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(96, 96, 96));
        const QPointF points[3] = {{1.0, 3.0}, {8.0, 3.0}, {4.5, 7.0}};
        painter.drawPolygon(points, 3);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

namespace {

// The name of the key on an input, in the editor's language.
QString SlotDisplayName(const KeyMap& map, const KeyTable& table, int slot)
{
    const std::int32_t index = map.Slots[static_cast<std::size_t>(slot)];
    if (!table.Contains(index))
        return {};
    const KeyTableEntry& entry = table.Entry(static_cast<std::size_t>(index));
    return ToQString(KeyDisplayName(entry.KeyCode, entry.Name));
}

} // namespace

CKeymap::CKeymap(CZorvatkey15Doc& document, QWidget* parent) : QWidget(parent), m_document(document)
{
    setObjectName(QStringLiteral("CKeymap"));
    setAccessibleName(tr("键映射"));
    // A click on the bare form or the controller picture takes the focus, so
    // that capture ends there.
    setFocusPolicy(Qt::ClickFocus);
    setFixedSize(form::DuToPxX(form::kFormSize.W), form::DuToPxY(form::kFormSize.H));
    setAutoFillBackground(true);
    m_controller =
        RenderedPicture(QString::fromLatin1(form::kControllerPictureFile), form::kControllerPicture.size());
    BuildControls();
    document.Attach(this);
    connect(&document, &CZorvatkey15Doc::Changed, this, &CKeymap::ShowDocument);
    connect(&document, &CZorvatkey15Doc::CheckFailed, this, &CKeymap::FocusBox);
    ShowDocument();
    new zorvat::KeyCaptureController(this, *this);
    connect(qApp, &QApplication::focusChanged, this, &CKeymap::OnFocusChanged);
}

CKeymap::~CKeymap()
{
    // The boxes and an open key list go after this part of the form: the
    // focus they give up must not call back into it.
    disconnect(qApp, nullptr, this, nullptr);
}

void CKeymap::BuildControls()
{
    QFont formFont = font();
    formFont.setPixelSize(12);
    setFont(formFont);

    auto makeBox = [this](int id, QRect rect) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("slot%1").arg(id));
        box->setProperty(kBoxIdProperty, id);
        box->setAlignment(Qt::AlignCenter);
        box->setGeometry(rect);
        return box;
    };

    // Created in template order, so that the later controls lie on top.
    for (int id : form::TabOrder()) {
        if (id < 1000 || id > 1020)
            continue;
        const int slot = id - kFirstSlotBoxId;
        QLineEdit* box = makeBox(id, form::ToPixels(form::SlotBoxRects()[static_cast<std::size_t>(slot)]));
        m_slotBoxes[static_cast<std::size_t>(slot)] = box;
    }

    m_sendButton = new QPushButton(tr("发送到设备"), this);
    m_sendButton->setObjectName(QStringLiteral("button1468"));
    m_sendButton->setProperty(kBoxIdProperty, form::kSendButtonId);
    m_sendButton->setGeometry(form::ToPixels(form::kSendButton));
    m_sendButton->setAccessibleName(tr("发送到设备"));
    connect(m_sendButton, &QPushButton::clicked, this, &CKeymap::SendRequested);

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

    auto* caption = new QLabel(tr("开启狙击模式"), this);
    caption->setObjectName(QStringLiteral("static1499"));
    caption->setGeometry(form::ToPixels(form::kSniperCaption));

    QLineEdit* sniper = makeBox(1021, form::ToPixels(form::SlotBoxRects()[21]));
    m_slotBoxes[21] = sniper;
    caption->setBuddy(sniper);

    // The ranges the checks use, by the names of the boxes.
    auto* hint = new QLabel(
        tr("调整范围    盲区：(1-100)； 灵敏度：(1-30)； 角度修正：(1-20)； 转向速度限制：(1-127)"), this);
    hint->setObjectName(QStringLiteral("hintLine"));
    hint->setGeometry(form::ToPixels(form::kHintLine).adjusted(0, -2, 0, 2));

    // Slot boxes take no typed text: key capture fills them. Read-only keeps the
    // focus and the key events; the palette keeps the look of an ordinary box.
    for (std::size_t slot = 0; slot < m_slotBoxes.size(); ++slot) {
        QLineEdit* box = m_slotBoxes[slot];
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::StrongFocus);
        QPalette palette = box->palette();
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::Text, Qt::black);
        box->setPalette(palette);
        box->setAccessibleName(QString::fromUtf8(InputName(static_cast<int>(slot))));
        box->setAccessibleDescription(QString());
        // The key list, from a small arrow inside the box's right edge.
        auto* list = new QAction(ListArrowIcon(), tr("从列表选择按键…"), box);
        box->addAction(list, QLineEdit::TrailingPosition);
        for (QToolButton* arrow : box->findChildren<QToolButton*>()) {
            arrow->setProperty(zorvat::kNoCaptureProperty, true);
            arrow->setToolTip(list->text());
            arrow->setAccessibleName(list->text());
        }
        const int slotIndex = static_cast<int>(slot);
        connect(list, &QAction::triggered, this, [this, slotIndex] { OpenKeyList(slotIndex); });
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
            connect(box, &QLineEdit::editingFinished, &m_document, &CZorvatkey15Doc::EndMouseEdit);

            auto* label = new QLabel(QString::fromUtf8(MouseFieldName(field)), this);
            label->setObjectName(QStringLiteral("label%1").arg(id));
            label->setGeometry(form::ToPixels({group == 0 ? form::kLabelX1 : form::kLabelX2, rowY,
                                               form::kLabelW, form::kLabelH})
                                   .adjusted(0, -1, 0, 3));
            label->setBuddy(box);
            const QString groupName = group == 0 ? tr("查看模式") : tr("狙击模式");
            box->setAccessibleName(groupName + QLatin1Char(' ') + QString::fromUtf8(MouseFieldName(field)));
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

QLineEdit* CKeymap::Box(int boxId) const
{
    if (boxId >= kFirstSlotBoxId && boxId < kFirstSlotBoxId + kSlotCount)
        return m_slotBoxes[static_cast<std::size_t>(boxId - kFirstSlotBoxId)];
    for (int position = 0; position < kMouseValueCount; ++position) {
        if (MouseBoxId(position) == boxId)
            return m_mouseBoxes[static_cast<std::size_t>(position)];
    }
    return nullptr;
}

void CKeymap::ShowDocument()
{
    const KeyMap& map = m_document.Map();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        QLineEdit* box = m_slotBoxes[static_cast<std::size_t>(slot)];
        const QString text = SlotDisplayName(map, m_document.Table(), slot);
        if (box->text() != text) {
            box->setText(text);
            box->setCursorPosition(0);
        }
        // A key on several inputs: the box is marked and names the others.
        QStringList others;
        for (int other : SlotsSharingKeyWith(map, m_document.Table(), slot))
            others << QString::fromUtf8(InputName(other));
        const QString shared = others.isEmpty() ? QString() : tr("也用于：%1").arg(others.join(tr("、")));
        box->setToolTip(shared);
        box->setAccessibleDescription(shared.isEmpty() ? text : shared);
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
}

void CKeymap::FocusBox(int boxId)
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

int CKeymap::FocusedSlotBoxId() const
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->parentWidget() != this)
        return 0;
    const int id = focus->property(kBoxIdProperty).toInt();
    return id >= kFirstSlotBoxId && id < kFirstSlotBoxId + kSlotCount ? id : 0;
}

int CKeymap::CurrentSlot() const
{
    const int focused = FocusedSlotBoxId();
    return focused ? focused - kFirstSlotBoxId : m_lastSlot;
}

void CKeymap::ClearCurrentSlot()
{
    m_document.ClearSlot(CurrentSlot());
}

void CKeymap::OpenKeyList(int slot)
{
    if (slot < 0 || slot >= kSlotCount)
        return;
    QLineEdit* box = m_slotBoxes[static_cast<std::size_t>(slot)];
    auto* popup = new KeyListPopup(m_document.Table(), this);
    connect(popup, &KeyListPopup::Picked, this, [this, slot](std::optional<std::int32_t> keyCode) {
        if (keyCode)
            m_document.AssignKeyCode(*keyCode, slot);
        else
            m_document.ClearSlot(slot);
    });
    m_lastSlot = slot;
    popup->ShowFor(box);
}

KeyListPopup* CKeymap::OpenKeyListPopup() const
{
    return findChild<KeyListPopup*>();
}

void CKeymap::OnFocusChanged(QWidget* old, QWidget* now)
{
    const bool wasCapturing = IsSlotBoxWidget(old);
    const bool capturing = IsSlotBoxWidget(now);
    if (capturing)
        m_lastSlot = now->property(kBoxIdProperty).toInt() - kFirstSlotBoxId;
    if (wasCapturing || capturing)
        update(); // the highlight around the focused slot box
    if (wasCapturing != capturing)
        emit CaptureChanged(capturing);
}

bool CKeymap::IsSlotBoxWidget(const QWidget* widget) const
{
    if (!widget || widget->parentWidget() != this)
        return false;
    const int id = widget->property(kBoxIdProperty).toInt();
    return id >= kFirstSlotBoxId && id < kFirstSlotBoxId + kSlotCount;
}

void CKeymap::AssignKeyCode(std::int32_t keyCode, int slotBoxId)
{
    m_document.AssignKeyCode(keyCode, slotBoxId - kFirstSlotBoxId);
}

void CKeymap::ShowReservedKeyMessage()
{
    m_document.GetPrompter().Message(this, tr("F1~F8 预留给高级校准"));
}

void CKeymap::paintEvent(QPaintEvent*)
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
    // The slot box under capture: a frame in the highlight colour around it.
    if (QWidget* focused = QApplication::focusWidget(); IsSlotBoxWidget(focused)) {
        const QRect around = focused->geometry().adjusted(-3, -3, 3, 3);
        QPen pen(palette().color(QPalette::Active, QPalette::Highlight), 3);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.drawRect(around.adjusted(1, 1, -2, -2));
    }
}

void CKeymap::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_slotBoxes[4]->setFocus(Qt::OtherFocusReason); // D-pad up
}
