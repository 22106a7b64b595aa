#include "keymap/ui/CKeymap.h"

#include "app/CZorvatkey15Doc.h"
#include "app/Prompter.h"
#include "device/ui/DeviceSession.h"
#include "keymap/KeyMapFile.h"
#include "keymap/ui/FormLayout.h"
#include "keymap/ui/PictureCache.h"
#include "keymap/ui/QtText.h"
#include "keytable/KeyTable.h"

#include "keymap/ui/KeyCaptureController.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>

using namespace zorvat;

namespace {

const char* const kBoxIdProperty = "zorvatBoxId";

// The slot box of the left stick's up direction, disabled while a send runs.
constexpr int kSendBusyBoxId = 1019;

bool IsSyncTitle(const QString& title)
{
    return title == QLatin1String("SynKeymap1.km") || title == QLatin1String("SynKeymap2.km");
}

// Adds ".km" unless the text already ends in it (letter case counts).
QString WithKmEnding(const QString& text)
{
    return EndsWith(ToUtf8(text), ".km") ? text : text + QStringLiteral(".km");
}

} // namespace

CKeymap::CKeymap(const KeyTable& table, zorvat::Prompter& prompter, QWidget* parent)
    : QWidget(parent), m_table(table), m_prompter(prompter)
{
    setObjectName(QStringLiteral("CKeymap"));
    setAccessibleName(QStringLiteral("键映射"));
    setFixedSize(form::DuToPxX(form::kFormSize.W), form::DuToPxY(form::kFormSize.H));
    setAutoFillBackground(true);
    m_controller =
        RenderedPicture(QString::fromLatin1(form::kControllerPictureFile), form::kControllerPicture.size());
    BuildControls();
    m_clean = CurrentState();
    new zorvat::KeyCaptureController(this, *this);
}

CKeymap::~CKeymap() = default;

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

    m_sendButton = new QPushButton(QStringLiteral("发送到设备"), this);
    m_sendButton->setObjectName(QStringLiteral("button1468"));
    m_sendButton->setProperty(kBoxIdProperty, form::kSendButtonId);
    m_sendButton->setGeometry(form::ToPixels(form::kSendButton));
    m_sendButton->setAccessibleName(QStringLiteral("发送到设备"));
    connect(m_sendButton, &QPushButton::clicked, this, [this] { OnSendToDevice(); });

    for (const form::Picture& picture : form::Pictures()) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("picture%1").arg(picture.ResourceId));
        label->setGeometry(form::DuToPxX(picture.X), form::DuToPxY(picture.Y), picture.PixelW,
                           picture.PixelH);
        label->setPixmap(
            RenderedPicture(QString::fromLatin1(picture.File), QSize(picture.PixelW, picture.PixelH)));
        label->setAccessibleName(QString::fromUtf8(picture.AccessibleName));
    }

    auto* caption = new QLabel(QStringLiteral("开启狙击模式"), this);
    caption->setObjectName(QStringLiteral("static1499"));
    caption->setGeometry(form::ToPixels(form::kSniperCaption));

    QLineEdit* sniper = makeBox(1021, form::ToPixels(form::SlotBoxRects()[21]));
    m_slotBoxes[21] = sniper;
    caption->setBuddy(sniper);

    auto* hint = new QLabel(QString::fromUtf8(form::kHintText), this);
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
        box->setAccessibleName(QString::fromUtf8(zorvat::Slots()[slot].Input));
        box->setAccessibleDescription(QString());
        if (form::IsStickPressBox(box->property(kBoxIdProperty).toInt())) {
            box->setFrame(true);
            box->setStyleSheet(QStringLiteral("QLineEdit { border: 2px inset #808080; background: white; }"));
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
            m_mouseBoxes[static_cast<std::size_t>(group * kMouseFieldCount + field)] = box;

            auto* label = new QLabel(QString::fromUtf8(info.Label), this);
            label->setObjectName(QStringLiteral("label%1").arg(id));
            label->setGeometry(form::ToPixels({group == 0 ? form::kLabelX1 : form::kLabelX2, rowY,
                                               form::kLabelW, form::kLabelH})
                                   .adjusted(0, -1, 0, 3));
            label->setBuddy(box);
            const QString groupName = group == 0 ? QStringLiteral("查看模式") : QStringLiteral("狙击模式");
            box->setAccessibleName(groupName + QLatin1Char(' ') + QString::fromUtf8(info.Label));
        }
    }

    QWidget* previous = nullptr;
    for (int id : form::TabOrder()) {
        QWidget* current = id == form::kSendButtonId ? static_cast<QWidget*>(m_sendButton) : Box(id);
        if (previous && current)
            setTabOrder(previous, current);
        previous = current;
    }
    UpdateData(false);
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

std::array<std::string, kMouseValueCount> CKeymap::MouseBoxTexts() const
{
    std::array<std::string, kMouseValueCount> texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = ToUtf8(m_mouseBoxes[i]->text());
    return texts;
}

void CKeymap::SetSlotText(int slot, const QString& text)
{
    QLineEdit* box = m_slotBoxes[static_cast<std::size_t>(slot)];
    box->setText(text);
    box->setCursorPosition(0);
    box->setAccessibleDescription(text);
}

void CKeymap::RefreshSlots()
{
    zorvat::RefreshSlots(m_keyMap, m_table);
    for (int slot = 0; slot < kSlotCount; ++slot)
        SetSlotText(slot, ToQString(SlotName(m_keyMap, m_table, slot)));
}

bool CKeymap::UpdateData(bool towardsModel)
{
    if (!towardsModel) {
        const auto values = m_keyMap.MouseValues();
        for (std::size_t i = 0; i < values.size(); ++i)
            m_mouseBoxes[i]->setText(QString::number(values[i]));
        return true;
    }
    const auto failure = ExchangeToModel(MouseBoxTexts(), m_keyMap);
    if (!failure)
        return true;
    m_prompter.Message(this, ToQString(failure->Message), MessageIcon::Exclamation);
    QLineEdit* box = Box(failure->BoxId);
    if (box) {
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
    }
    return false;
}

void CKeymap::OnInitialUpdate()
{
    UpdateData(false);
}

bool CKeymap::ReadKeyMapFile(const QString& path, QString* error)
{
    KeyMap read = m_keyMap;
    std::string why;
    zorvat::ReadKeyMapFile(ToFsPath(path), read, &why);
    if (!why.empty()) {
        if (error)
            *error = ToQString(why);
        return false;
    }
    m_keyMap.Slots = read.Slots;
    m_keyMap.Mouse1 = read.Mouse1;
    m_keyMap.Mouse2 = read.Mouse2;
    return true;
}

bool CKeymap::LoadKeyMapFile(const QString& path, QString* error)
{
    if (!ReadKeyMapFile(path, error))
        return false;
    SetFilePath(path);
    RefreshSlots();
    UpdateData(false);
    // The window is in step with its file unless the file lacked a slot list and
    // the window kept slots of its own.
    KeyMap fileOnly;
    zorvat::ReadKeyMapFile(ToFsPath(path), fileOnly);
    zorvat::RefreshSlots(fileOnly, m_table);
    m_clean = StateOf(fileOnly);
    return true;
}

bool CKeymap::ReloadKeyMapFile(const QString& path, QString* error)
{
    if (!ReadKeyMapFile(path, error))
        return false;
    RefreshSlots();
    SetFilePath(QString());
    UpdateData(false);
    MarkClean();
    return true;
}

bool CKeymap::WriteKeyMapFile(QString* error)
{
    UpdateData(true); // a failed check has shown its message; the write goes ahead
    std::string why;
    if (!zorvat::WriteKeyMapFile(ToFsPath(FilePath()), m_keyMap, &why)) {
        if (error)
            *error = ToQString(why);
        return false;
    }
    return true;
}

bool CKeymap::WriteAndReport()
{
    QString error;
    if (!WriteKeyMapFile(&error)) {
        m_prompter.Message(
            this,
            QStringLiteral("无法保存键映射文件“%1”。\n%2").arg(QDir::toNativeSeparators(FilePath()), error),
            MessageIcon::Exclamation);
        return false;
    }
    MarkClean();
    return true;
}

bool CKeymap::OnKeymapSave()
{
    if (IsSyncTitle(DocumentTitle()))
        SetFilePath(QString()); // a window bearing a sync title always asks for a name
    if (!m_keyMap.FilePath.empty())
        return WriteAndReport();
    return SaveThroughDialog(SaveFilters());
}

bool CKeymap::OnKeymapSaveAs()
{
    return SaveThroughDialog(SaveAsFilters());
}

bool CKeymap::SaveThroughDialog(const QStringList& filters)
{
    const std::optional<QString> chosen = m_prompter.SaveFile(this, filters);
    if (!chosen)
        return false;
    const QString previousPath = FilePath();
    SetFilePath(WithKmEnding(*chosen));
    if (!WriteAndReport()) {
        SetFilePath(previousPath); // still bound as before; the title was not touched
        return false;
    }
    SetDocumentTitle(WithKmEnding(QFileInfo(*chosen).completeBaseName()));
    return true;
}

void CKeymap::OnKeymapLoad()
{
    const std::optional<QString> chosen = m_prompter.OpenFile(this, LoadFilters());
    if (!chosen)
        return;
    QString error;
    if (!LoadKeyMapFile(*chosen, &error)) {
        m_prompter.Message(
            this, QStringLiteral("无法读取文件“%1”。\n%2").arg(QDir::toNativeSeparators(*chosen), error),
            MessageIcon::Exclamation);
        return;
    }
    SetDocumentTitle(QFileInfo(*chosen).fileName());
}

void CKeymap::OnSendToDevice()
{
    const std::optional<int> choice = m_prompter.ChooseKeyMap(this);
    if (!choice)
        return; // nothing sent, and the 1000 ms between sends do not start
    DeviceSession* device = DeviceSession::Of(this);
    if (!device)
        return;
    SendRequest request;
    request.MapNumber = *choice == 0 ? 1 : 2;
    request.DeviceBytes1 = m_keyMap.DeviceBytes1;
    request.DeviceBytes2 = m_keyMap.DeviceBytes2;
    // The mouse settings as the boxes show them, typed but unsaved values
    // included; they are neither checked nor taken into the key map.
    request.MouseBoxTexts = MouseBoxTexts();
    device->SendKeyMap(this, Box(kSendBusyBoxId), request);
}

bool CKeymap::IsModified() const
{
    return CurrentState() != m_clean;
}
void CKeymap::MarkClean()
{
    m_clean = CurrentState();
}

CKeymap::CleanState CKeymap::CurrentState() const
{
    CleanState state;
    state.Slots = m_keyMap.Slots;
    state.Texts = MouseBoxTexts();
    return state;
}

CKeymap::CleanState CKeymap::StateOf(const KeyMap& map)
{
    CleanState state;
    state.Slots = map.Slots;
    const auto values = map.MouseValues();
    for (std::size_t i = 0; i < values.size(); ++i)
        state.Texts[i] = std::to_string(values[i]);
    return state;
}

int CKeymap::FocusedSlotBoxId() const
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->parentWidget() != this)
        return 0;
    const int id = focus->property(kBoxIdProperty).toInt();
    return id >= kFirstSlotBoxId && id < kFirstSlotBoxId + kSlotCount ? id : 0;
}

void CKeymap::AssignKeyCode(std::int32_t keyCode, int slotBoxId)
{
    const int slot = slotBoxId - kFirstSlotBoxId;
    if (slot < 0 || slot >= kSlotCount)
        return;
    if (zorvat::AssignKeyCode(m_keyMap, m_table, keyCode, slot))
        SetSlotText(slot, ToQString(SlotName(m_keyMap, m_table, slot)));
}

void CKeymap::ShowReservedKeyMessage()
{
    m_prompter.Message(this, QStringLiteral("F1~F8 预留给高级校准"));
}

QString CKeymap::FilePath() const
{
    return ToQString(m_keyMap.FilePath);
}
void CKeymap::SetFilePath(const QString& path)
{
    m_keyMap.FilePath = ToUtf8(path);
}

QString CKeymap::DocumentTitle() const
{
    return m_document ? m_document->GetTitle() : QString();
}
void CKeymap::SetDocumentTitle(const QString& title)
{
    if (m_document)
        m_document->SetTitle(title);
}

QStringList CKeymap::SaveFilters()
{
    return {QStringLiteral("KeyMap 文件 (*.km)"), QStringLiteral("所有文件 (*)")};
}
QStringList CKeymap::SaveAsFilters()
{
    return {QStringLiteral("KeyMap 文件 (*.km)")};
}
QStringList CKeymap::LoadFilters()
{
    return {QStringLiteral("KeyMap 文件 (*.km)")};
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
}

void CKeymap::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_slotBoxes[4]->setFocus(Qt::OtherFocusReason); // D-pad up
}
