<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>Commands</name>
    <message>
        <source>新建</source>
        <extracomment>Command ID_FILE_NEW: menu item.
----------
Command ID_FILE_NEW: toolbar button tooltip.</extracomment>
        <translation>New</translation>
    </message>
    <message>
        <source>创建一个新的文档</source>
        <extracomment>Command ID_FILE_NEW: status bar tip.</extracomment>
        <translation>Create a new document</translation>
    </message>
    <message>
        <source>打开</source>
        <extracomment>Command ID_FILE_OPEN: menu item.
----------
Command ID_FILE_OPEN: toolbar button tooltip.</extracomment>
        <translation>Open</translation>
    </message>
    <message>
        <source>打开一个已存在的文档</source>
        <extracomment>Command ID_FILE_OPEN: status bar tip.</extracomment>
        <translation>Open an existing document</translation>
    </message>
    <message>
        <source>保存</source>
        <extracomment>Command ID_KEYMAP_SAVE: menu item.
----------
Command ID_KEYMAP_SAVE: toolbar button tooltip.
----------
Command ID_FILE_SAVE: toolbar button tooltip.</extracomment>
        <translation>Save</translation>
    </message>
    <message>
        <source>保存文档</source>
        <extracomment>Command ID_KEYMAP_SAVE: status bar tip.</extracomment>
        <translation>Save the document</translation>
    </message>
    <message>
        <source>另存为</source>
        <extracomment>Command ID_KEYMAP_SAVEAS: menu item.
----------
Command ID_KEYMAP_SAVEAS: toolbar button tooltip.</extracomment>
        <translation>Save As</translation>
    </message>
    <message>
        <source>把文档保存到其它地方</source>
        <extracomment>Command ID_KEYMAP_SAVEAS: status bar tip.</extracomment>
        <translation>Save the document elsewhere</translation>
    </message>
    <message>
        <source>加载</source>
        <extracomment>Command ID_KEYMAP_LOAD: menu item.
----------
Command ID_KEYMAP_LOAD: toolbar button tooltip.</extracomment>
        <translation>Load</translation>
    </message>
    <message>
        <source>加载一个文件到当前页</source>
        <extracomment>Command ID_KEYMAP_LOAD: status bar tip.</extracomment>
        <translation>Load a file into the current window</translation>
    </message>
    <message>
        <source>关闭</source>
        <extracomment>Command ID_FILE_CLOSE: menu item.
----------
Command ID_FILE_CLOSE: toolbar button tooltip.</extracomment>
        <translation>Close</translation>
    </message>
    <message>
        <source>关闭活动的文档</source>
        <extracomment>Command ID_FILE_CLOSE: status bar tip.</extracomment>
        <translation>Close the active document</translation>
    </message>
    <message>
        <source>同步</source>
        <extracomment>Command ID_SYNC: menu item.
----------
Command ID_SYNC: status bar tip.
----------
Command ID_SYNC: toolbar button tooltip.</extracomment>
        <translation>Sync</translation>
    </message>
    <message>
        <source>退出</source>
        <extracomment>Command ID_APP_EXIT: menu item.
----------
Command ID_APP_EXIT: toolbar button tooltip.</extracomment>
        <translation>Exit</translation>
    </message>
    <message>
        <source>退出应用程序；提示保存文档</source>
        <extracomment>Command ID_APP_EXIT: status bar tip.</extracomment>
        <translation>Quit the application; asks to save documents</translation>
    </message>
    <message>
        <source>加载 Bin</source>
        <extracomment>Accessible name (for screen readers) of the progress bar while firmware is sent to the converter.
----------
Command ID_LOAD_BIN: toolbar button tooltip.</extracomment>
        <translation>Load Bin</translation>
    </message>
    <message>
        <source>使用说明</source>
        <extracomment>Command ID_HELP_GUIDE: menu item.
----------
Command ID_HELP_GUIDE: toolbar button tooltip.</extracomment>
        <translation>User Guide</translation>
    </message>
    <message>
        <source>显示键位映射与鼠标设置的使用说明</source>
        <extracomment>Command ID_HELP_GUIDE: status bar tip.</extracomment>
        <translation>Show the guide to key mapping and mouse settings</translation>
    </message>
    <message>
        <source>支持</source>
        <extracomment>Command ID_HELP_SUPPORT: menu item.</extracomment>
        <translation>Support</translation>
    </message>
    <message>
        <source>关于 Zorvatkey3.0</source>
        <extracomment>Command ID_HELP_ABOUT: menu item.</extracomment>
        <translation>About Zorvatkey3.0</translation>
    </message>
    <message>
        <source>保存活动的文档</source>
        <extracomment>Command ID_FILE_SAVE: status bar tip.</extracomment>
        <translation>Save the active document</translation>
    </message>
    <message>
        <source>撤销</source>
        <extracomment>Command ID_EDIT_UNDO: menu item.
----------
Command ID_EDIT_UNDO: toolbar button tooltip.</extracomment>
        <translation>Undo</translation>
    </message>
    <message>
        <source>撤销上一步修改</source>
        <extracomment>Command ID_EDIT_UNDO: status bar tip.</extracomment>
        <translation>Undo the last change</translation>
    </message>
    <message>
        <source>重做</source>
        <extracomment>Command ID_EDIT_REDO: menu item.
----------
Command ID_EDIT_REDO: toolbar button tooltip.</extracomment>
        <translation>Redo</translation>
    </message>
    <message>
        <source>重做撤销的修改</source>
        <extracomment>Command ID_EDIT_REDO: status bar tip.</extracomment>
        <translation>Redo the undone change</translation>
    </message>
    <message>
        <source>清除输入框</source>
        <extracomment>Command ID_EDIT_CLEAR_SLOT: menu item.
----------
Command ID_EDIT_CLEAR_SLOT: toolbar button tooltip.</extracomment>
        <translation>Clear box</translation>
    </message>
    <message>
        <source>清除当前输入框的按键</source>
        <extracomment>Command ID_EDIT_CLEAR_SLOT: status bar tip.</extracomment>
        <translation>Clear the key of the current box</translation>
    </message>
    <message>
        <source>从列表选择按键…</source>
        <extracomment>Command ID_EDIT_PICK_KEY: menu item.</extracomment>
        <translation>Choose a key from the list…</translation>
    </message>
    <message>
        <source>从按键列表为当前输入框选择按键</source>
        <extracomment>Command ID_EDIT_PICK_KEY: status bar tip.</extracomment>
        <translation>Choose a key for the current box from the key list</translation>
    </message>
    <message>
        <source>从列表选择按键</source>
        <extracomment>Command ID_EDIT_PICK_KEY: toolbar button tooltip.</extracomment>
        <translation>Choose a key from the list</translation>
    </message>
    <message>
        <source>输入列表</source>
        <extracomment>Command ID_VIEW_INPUTS: menu item.
----------
Command ID_VIEW_INPUTS: toolbar button tooltip.</extracomment>
        <translation>Inputs</translation>
    </message>
    <message>
        <source>在键映射旁显示或隐藏 22 个输入及其按键的列表</source>
        <extracomment>Command ID_VIEW_INPUTS: status bar tip.</extracomment>
        <translation>Show or hide the list of the 22 inputs and their keys beside the key map</translation>
    </message>
    <message>
        <source>测试键映射</source>
        <extracomment>Command ID_VIEW_TEST_MODE: menu item.
----------
Command ID_VIEW_TEST_MODE: toolbar button tooltip.</extracomment>
        <translation>Test key map</translation>
    </message>
    <message>
        <source>按下按键、鼠标按键或转动滚轮，看它驱动哪些输入；单击表单或按 F6 结束</source>
        <extracomment>Command ID_VIEW_TEST_MODE: status bar tip.</extracomment>
        <translation>Press keys or mouse buttons or turn the wheel to see which inputs they drive; click the form or press F6 to end</translation>
    </message>
    <message>
        <source>导出图片…</source>
        <extracomment>Command ID_FILE_EXPORT_PICTURE: menu item.</extracomment>
        <translation>Export Picture…</translation>
    </message>
    <message>
        <source>把键映射保存为 PNG、SVG 或 PDF 图片</source>
        <extracomment>Command ID_FILE_EXPORT_PICTURE: status bar tip.</extracomment>
        <translation>Save the key map as a PNG, SVG or PDF picture</translation>
    </message>
    <message>
        <source>导出图片</source>
        <extracomment>Command ID_FILE_EXPORT_PICTURE: toolbar button tooltip.</extracomment>
        <translation>Export Picture</translation>
    </message>
    <message>
        <source>打印…</source>
        <extracomment>Command ID_FILE_PRINT: menu item.</extracomment>
        <translation>Print…</translation>
    </message>
    <message>
        <source>打印键映射</source>
        <extracomment>Command ID_FILE_PRINT: status bar tip.</extracomment>
        <translation>Print the key map</translation>
    </message>
    <message>
        <source>打印</source>
        <extracomment>Command ID_FILE_PRINT: toolbar button tooltip.</extracomment>
        <translation>Print</translation>
    </message>
    <message>
        <source>打印预览…</source>
        <extracomment>Command ID_FILE_PRINT_PREVIEW: menu item.</extracomment>
        <translation>Print Preview…</translation>
    </message>
    <message>
        <source>显示打印出来的键映射</source>
        <extracomment>Command ID_FILE_PRINT_PREVIEW: status bar tip.</extracomment>
        <translation>Show the key map as it will be printed</translation>
    </message>
    <message>
        <source>打印预览</source>
        <extracomment>Command ID_FILE_PRINT_PREVIEW: toolbar button tooltip.</extracomment>
        <translation>Print Preview</translation>
    </message>
    <message>
        <source>复制键映射</source>
        <extracomment>Command ID_EDIT_COPY_KEYMAP: menu item.
----------
Command ID_EDIT_COPY_KEYMAP: toolbar button tooltip.</extracomment>
        <translation>Copy Key Map</translation>
    </message>
    <message>
        <source>把整个键映射以 JSON 文本放到剪贴板上</source>
        <extracomment>Command ID_EDIT_COPY_KEYMAP: status bar tip.</extracomment>
        <translation>Put the whole key map on the clipboard as JSON text</translation>
    </message>
    <message>
        <source>粘贴键映射</source>
        <extracomment>Command ID_EDIT_PASTE_KEYMAP: menu item.
----------
Command ID_EDIT_PASTE_KEYMAP: toolbar button tooltip.</extracomment>
        <translation>Paste Key Map</translation>
    </message>
    <message>
        <source>用剪贴板上的 JSON 键映射替换当前键映射</source>
        <extracomment>Command ID_EDIT_PASTE_KEYMAP: status bar tip.</extracomment>
        <translation>Replace the key map with the JSON key map on the clipboard</translation>
    </message>
    <message>
        <source>转换器诊断…</source>
        <extracomment>Command ID_HELP_DIAGNOSIS: menu item.</extracomment>
        <translation>Converter Diagnosis…</translation>
    </message>
    <message>
        <source>检查转换器为什么无法使用，并给出解决办法</source>
        <extracomment>Command ID_HELP_DIAGNOSIS: status bar tip.</extracomment>
        <translation>Check why the converter cannot be used, and how to fix it</translation>
    </message>
    <message>
        <source>转换器诊断</source>
        <extracomment>Command ID_HELP_DIAGNOSIS: toolbar button tooltip.</extracomment>
        <translation>Converter Diagnosis</translation>
    </message>
    <message>
        <source>加载 Bin…</source>
        <extracomment>Command ID_LOAD_BIN: menu item.</extracomment>
        <translation>Load Bin…</translation>
    </message>
    <message>
        <source>把固件 .bin 文件发送到转换器</source>
        <extracomment>Command ID_LOAD_BIN: status bar tip.</extracomment>
        <translation>Send a firmware .bin file to the converter</translation>
    </message>
    <message>
        <source>发送到设备…</source>
        <extracomment>Command ID_SEND_TO_DEVICE: menu item.</extracomment>
        <translation>Send to Device…</translation>
    </message>
    <message>
        <source>把键映射写入转换器的存储 1 或 2</source>
        <extracomment>Command ID_SEND_TO_DEVICE: status bar tip.</extracomment>
        <translation>Write the key map into memory 1 or 2 of the converter</translation>
    </message>
    <message>
        <source>发送到设备</source>
        <extracomment>Command ID_SEND_TO_DEVICE: toolbar button tooltip.</extracomment>
        <translation>Send to device</translation>
    </message>
    <message>
        <source>依次录制</source>
        <extracomment>Command ID_EDIT_RECORD_ALL: menu item.
----------
Command ID_EDIT_RECORD_ALL: toolbar button tooltip.</extracomment>
        <translation>Record All in Turn</translation>
    </message>
    <message>
        <source>从第一个输入起依次按下每个输入的按键；F7 跳过一个输入，F6 停止</source>
        <extracomment>Command ID_EDIT_RECORD_ALL: status bar tip.</extracomment>
        <translation>Press the key of each input in turn, from the first one; F7 skips an input, F6 stops</translation>
    </message>
    <message>
        <source>跳过此输入</source>
        <extracomment>Command ID_EDIT_SKIP_INPUT: menu item.
----------
Command ID_EDIT_SKIP_INPUT: toolbar button tooltip.</extracomment>
        <translation>Skip This Input</translation>
    </message>
    <message>
        <source>依次录制时不改变此输入，转到下一个</source>
        <extracomment>Command ID_EDIT_SKIP_INPUT: status bar tip.</extracomment>
        <translation>While recording in turn, leave this input as it is and go to the next</translation>
    </message>
    <message>
        <source>从模板新建…</source>
        <extracomment>Command ID_FILE_NEW_FROM_TEMPLATE: menu item.</extracomment>
        <translation>New from Template…</translation>
    </message>
    <message>
        <source>从一个开始的布局（射击、动作、赛车、格斗……或你自己的模板）新建键映射</source>
        <extracomment>Command ID_FILE_NEW_FROM_TEMPLATE: status bar tip.</extracomment>
        <translation>Start a new key map from a layout (shooter, action, racing, fighting… or a template of your own)</translation>
    </message>
    <message>
        <source>从模板新建</source>
        <extracomment>Command ID_FILE_NEW_FROM_TEMPLATE: toolbar button tooltip.</extracomment>
        <translation>New from Template</translation>
    </message>
    <message>
        <source>另存为模板…</source>
        <extracomment>Command ID_FILE_SAVE_AS_TEMPLATE: menu item.</extracomment>
        <translation>Save as Template…</translation>
    </message>
    <message>
        <source>把键映射保存为你自己的模板，以后可以从它新建</source>
        <extracomment>Command ID_FILE_SAVE_AS_TEMPLATE: status bar tip.</extracomment>
        <translation>Save the key map as a template of your own, to start new key maps from</translation>
    </message>
    <message>
        <source>另存为模板</source>
        <extracomment>Command ID_FILE_SAVE_AS_TEMPLATE: toolbar button tooltip.</extracomment>
        <translation>Save as Template</translation>
    </message>
    <message>
        <source>导入…</source>
        <extracomment>Command ID_FILE_IMPORT: menu item.</extracomment>
        <translation>Import…</translation>
    </message>
    <message>
        <source>从 GIMX 配置（.xml）或键映射的 JSON、CSV 形式新建键映射</source>
        <extracomment>Command ID_FILE_IMPORT: status bar tip.</extracomment>
        <translation>Make a key map from a GIMX configuration (.xml) or from a key map&apos;s JSON or CSV form</translation>
    </message>
    <message>
        <source>导入</source>
        <extracomment>Command ID_FILE_IMPORT: toolbar button tooltip.</extracomment>
        <translation>Import</translation>
    </message>
</context>
<context>
    <name>CustomizeDialog</name>
    <message>
        <source>自定义</source>
        <extracomment>Title of the Customize dialog that chooses the toolbar&apos;s buttons.</extracomment>
        <translation>Customize</translation>
    </message>
    <message>
        <source>工具栏按钮</source>
        <extracomment>Accessible name (for screen readers) of the list of toolbar buttons in the Customize dialog.</extracomment>
        <translation>Toolbar buttons</translation>
    </message>
    <message>
        <source>关闭</source>
        <extracomment>Dialog button that closes the Customize dialog.</extracomment>
        <translation>Close</translation>
    </message>
    <message>
        <source>工具栏“%1”显示的按钮：</source>
        <extracomment>Label above the list in the Customize dialog; %1 is the toolbar&apos;s name.</extracomment>
        <translation>Buttons shown on the toolbar &quot;%1&quot;:</translation>
    </message>
</context>
<context>
    <name>FormPictures</name>
    <message>
        <source>高级校准与固件更新说明</source>
        <extracomment>Accessible name (for screen readers) of the calibration and firmware update picture beside the form.</extracomment>
        <translation>Notes on advanced calibration and firmware updates</translation>
    </message>
    <message>
        <source>键位映射说明</source>
        <extracomment>Accessible name (for screen readers) of the key mapping instructions picture beside the form.</extracomment>
        <translation>Key mapping notes</translation>
    </message>
    <message>
        <source>狙击模式说明：见键位映射说明第 4 条</source>
        <extracomment>Accessible name (for screen readers) of the sniper mode note on the form.</extracomment>
        <translation>Sniper mode: see item 4 of the key mapping notes</translation>
    </message>
    <message>
        <source>Zorvat Converter 3.0 高级校准</source>
        <extracomment>Accessible name (for screen readers) of the calibration title above the mouse settings.</extracomment>
        <translation>Zorvat Converter 3.0 advanced calibration</translation>
    </message>
    <message>
        <source>查看模式</source>
        <extracomment>Accessible name (for screen readers) of the view mode column heading of the mouse settings.</extracomment>
        <translation>Look mode</translation>
    </message>
    <message>
        <source>狙击模式</source>
        <extracomment>Accessible name (for screen readers) of the sniper mode column heading of the mouse settings.</extracomment>
        <translation>Sniper mode</translation>
    </message>
</context>
<context>
    <name>HelpText</name>
    <message>
        <source>键位映射说明</source>
        <extracomment>Heading of the key mapping instructions (user guide window and the picture beside the form).</extracomment>
        <translation>Key mapping</translation>
    </message>
    <message>
        <source>单击手柄图上要设置的输入框，然后按下要映射的键盘按键或鼠标按键，或者转动、左右倾斜鼠标滚轮；要映射鼠标左键，请在框中双击。</source>
        <extracomment>Key mapping instructions, item 1 (user guide window and the picture beside the form).</extracomment>
        <translation>Click the box on the controller picture that you want to set, then press the keyboard key or mouse button to map, or turn or tilt the mouse wheel; to map the left mouse button, double-click in the box.</translation>
    </message>
    <message>
        <source>设置好后按“发送到设备”，选择转换器的键映射存储：“写入键映射 1”或“写入键映射 2”。</source>
        <extracomment>Key mapping instructions, item 2 (user guide window and the picture beside the form).</extracomment>
        <translation>When done, press &quot;Send to device&quot; and choose the converter&apos;s key map store: &quot;Write key map 1&quot; or &quot;Write key map 2&quot;.</translation>
    </message>
    <message>
        <source>F1～F8 不能映射：转换器把它们留作高级校准使用。</source>
        <extracomment>Key mapping instructions, item 3 (user guide window and the picture beside the form).</extracomment>
        <translation>F1–F8 cannot be mapped: the converter keeps them for advanced calibration.</translation>
    </message>
    <message>
        <source>狙击模式：按住“开启狙击模式”框中的按键时，转换器改用鼠标设置右列（狙击模式）的参数，松开后恢复左列。建议设为游戏的瞄准键，例如鼠标右键。</source>
        <extracomment>Key mapping instructions, item 4 (user guide window and the picture beside the form).</extracomment>
        <translation>Sniper mode: while the key in the &quot;Sniper mode on&quot; box is held, the converter uses the right column of the mouse settings (sniper mode), and the left column again when it is released. Set it to the game&apos;s aim key, for example the right mouse button.</translation>
    </message>
    <message>
        <source>大多数无线键盘和鼠标，以及需要专用驱动的键盘，不能接在转换器上使用；转换器只支持 USB HID 键盘和鼠标。</source>
        <extracomment>Key mapping instructions, item 5 (user guide window and the picture beside the form).</extracomment>
        <translation>Most wireless keyboards and mice, and keyboards that need their own driver, do not work on the converter; it supports USB HID keyboards and mice only.</translation>
    </message>
    <message>
        <source>按键的名称显示在对应的输入框中。键映射可用“保存”存为 .km 文件，以后用“打开”或“加载”再次编辑。</source>
        <extracomment>Key mapping instructions, closing paragraph (user guide window and the picture beside the form).</extracomment>
        <translation>The key&apos;s name is shown in its box. Save a key map as a .km file with &quot;Save&quot;, and edit it again later with &quot;Open&quot; or &quot;Load&quot;.</translation>
    </message>
    <message>
        <source>高级校准与固件更新</source>
        <extracomment>Heading of the calibration and firmware update notes (user guide window and the picture beside the form).</extracomment>
        <translation>Advanced calibration and firmware update</translation>
    </message>
    <message>
        <source>高级校准在转换器上进行：F1～F8 由转换器保留，专门用于设备上的高级校准，所以不能映射到手柄按键。</source>
        <extracomment>Calibration and firmware update notes, item 1.</extracomment>
        <translation>Advanced calibration is done on the converter: it keeps F1–F8 for calibration on the device, so they cannot be mapped to controller buttons.</translation>
    </message>
    <message>
        <source>鼠标转右摇杆的参数（盲区、灵敏度、角度修正、转向速度限制）填在左侧表格中：“查看模式”列平时使用，“狙击模式”列在按住狙击键时使用。</source>
        <extracomment>Calibration and firmware update notes, item 2.</extracomment>
        <translation>The settings that turn the mouse into the right stick (dead zone, sensitivity, angle correction, turn speed limit) go in the table on the left: the &quot;Look mode&quot; column is used normally, the &quot;Sniper mode&quot; column while the sniper key is held.</translation>
    </message>
    <message>
        <source>这些参数与键映射一起由“发送到设备”写入转换器；保存键映射时，也一并存入 .km 文件。</source>
        <extracomment>Calibration and firmware update notes, item 3.</extracomment>
        <translation>&quot;Send to device&quot; writes these settings to the converter with the key map; saving the key map stores them in the .km file too.</translation>
    </message>
    <message>
        <source>用 USB 线把转换器连接到电脑，选择文件 → 加载 Bin，再选中固件的 .bin 文件。</source>
        <extracomment>Calibration and firmware update notes, item 4.</extracomment>
        <translation>Connect the converter to the computer with a USB cable, choose File → Load Bin and select the firmware&apos;s .bin file.</translation>
    </message>
    <message>
        <source>传送时窗口下方显示进度条，出现“完成”前请勿拔下转换器。</source>
        <extracomment>Calibration and firmware update notes, item 5.</extracomment>
        <translation>A progress bar shows at the bottom of the window during the transfer; do not unplug the converter before &quot;Done&quot; appears.</translation>
    </message>
    <message>
        <source>选择文件 → 同步（或工具栏的 syn 按钮），读回转换器中保存的两个键映射，分别显示在 SynKeymap1.km 和 SynKeymap2.km 窗口中。</source>
        <extracomment>Calibration and firmware update notes, item 6.</extracomment>
        <translation>Choose File → Sync (or the toolbar&apos;s syn button) to read back the two key maps stored in the converter; they are shown in the windows SynKeymap1.km and SynKeymap2.km.</translation>
    </message>
    <message>
        <source>高级校准</source>
        <extracomment>Subheading in the calibration and firmware update notes, before item 1.</extracomment>
        <translation>Advanced calibration</translation>
    </message>
    <message>
        <source>固件更新</source>
        <extracomment>Subheading in the calibration and firmware update notes, before item 4.</extracomment>
        <translation>Firmware update</translation>
    </message>
    <message>
        <source>同步</source>
        <extracomment>Subheading in the calibration and firmware update notes, before item 6.</extracomment>
        <translation>Sync</translation>
    </message>
    <message>
        <source>盲区 1～5 一起决定鼠标的小幅移动怎样变成右摇杆的偏移：游戏对摇杆中心附近的小偏移没有反应，盲区让转换器越过这段，鼠标一动视角就跟着动。数值越大，起步的偏移越大；太大时视角会在鼠标轻微抖动时乱跳，太小时慢慢移动鼠标没有反应。</source>
        <extracomment>User guide, mouse settings table: what the dead zone settings 1 to 5 do.</extracomment>
        <translation>Dead zones 1–5 together decide how small mouse movements become right-stick deflection: games ignore small deflections near the stick&apos;s centre, and the dead zone makes the converter skip that range so the view moves as soon as the mouse does. Higher values start with a larger deflection; too high and the view jumps when the mouse trembles slightly, too low and slow mouse movements do nothing.</translation>
    </message>
    <message>
        <source>左右移动鼠标时右摇杆偏移的倍数：数值越大，视角左右转得越快。</source>
        <extracomment>User guide, mouse settings table: what the horizontal sensitivity does.</extracomment>
        <translation>How much the right stick deflects for left-right mouse movement: higher values turn the view left and right faster.</translation>
    </message>
    <message>
        <source>上下移动鼠标时右摇杆偏移的倍数：数值越大，视角上下转得越快。</source>
        <extracomment>User guide, mouse settings table: what the vertical sensitivity does.</extracomment>
        <translation>How much the right stick deflects for up-down mouse movement: higher values turn the view up and down faster.</translation>
    </message>
    <message>
        <source>斜向移动鼠标时对方向的修正：让接近水平或竖直的移动保持笔直，数值越大修正越强。</source>
        <extracomment>User guide, mouse settings table: what the angle correction does.</extracomment>
        <translation>Direction correction for diagonal mouse movement: keeps nearly horizontal or vertical movements straight; higher values correct more.</translation>
    </message>
    <message>
        <source>右摇杆偏移的上限，即视角转动的最快速度：127 不加限制，数值越小，快速甩动鼠标时转得越慢。</source>
        <extracomment>User guide, mouse settings table: what the turn speed limit does.</extracomment>
        <translation>The limit of the right stick&apos;s deflection, that is the fastest the view turns: 127 sets no limit; lower values turn slower when the mouse is flicked fast.</translation>
    </message>
    <message>
        <source>鼠标设置</source>
        <extracomment>User guide: heading of the mouse settings section.</extracomment>
        <translation>Mouse settings</translation>
    </message>
    <message>
        <source>转换器把鼠标移动变成右摇杆的动作。左列（查看模式）平时使用，右列（狙击模式）在按住“开启狙击模式”框中的按键时使用；两列的项目相同。修改后按“发送到设备”写入转换器，在游戏中试一试，再一次改一点。</source>
        <extracomment>User guide: introduction to the mouse settings section.</extracomment>
        <translation>The converter turns mouse movement into right-stick movement. The left column (look mode) is used normally, the right column (sniper mode) while the key in the &quot;Sniper mode on&quot; box is held; both columns have the same items. After a change, press &quot;Send to device&quot; to write it to the converter, try it in the game, then change a little at a time.</translation>
    </message>
    <message>
        <source>设置</source>
        <extracomment>User guide, mouse settings table: column heading for the setting&apos;s name.</extracomment>
        <translation>Setting</translation>
    </message>
    <message>
        <source>范围</source>
        <extracomment>User guide, mouse settings table: column heading for the allowed range.</extracomment>
        <translation>Range</translation>
    </message>
    <message>
        <source>默认（查看 / 狙击）</source>
        <extracomment>User guide, mouse settings table: column heading for the default values in view mode and sniper mode.</extracomment>
        <translation>Default (look / sniper)</translation>
    </message>
    <message>
        <source>作用</source>
        <extracomment>User guide, mouse settings table: column heading for what the setting does.</extracomment>
        <translation>Effect</translation>
    </message>
    <message>
        <source>建议：先调灵敏度，让视角速度合适；狙击模式的灵敏度通常设得比查看模式低，便于精确瞄准。盲区只在慢慢移动鼠标时视角不动或乱跳时再调，每次改 1～2。超出范围的数值不能保存或发送。</source>
        <extracomment>User guide: advice below the mouse settings table.</extracomment>
        <translation>Tip: set the sensitivity first, so that the view turns at a good speed; sniper mode&apos;s sensitivity is usually lower than look mode&apos;s, for precise aiming. Change the dead zones only when the view stays still or jumps on slow mouse movements, by 1–2 at a time. Values out of range cannot be saved or sent.</translation>
    </message>
    <message>
        <source>狙击模式的用法见右侧说明第 4 条</source>
        <extracomment>Accessible description (for screen readers) of the sniper mode picture on the form.</extracomment>
        <translation>For sniper mode see item 4 of the notes on the right</translation>
    </message>
    <message>
        <source>Zorvat Converter 3.0 高级校准</source>
        <extracomment>Accessible description (for screen readers) of the calibration title picture on the form.</extracomment>
        <translation>Zorvat Converter 3.0 advanced calibration</translation>
    </message>
    <message>
        <source>查看模式</source>
        <extracomment>Accessible description (for screen readers) of the view mode column heading picture on the form.</extracomment>
        <translation>Look mode</translation>
    </message>
    <message>
        <source>狙击模式</source>
        <extracomment>Accessible description (for screen readers) of the sniper mode column heading picture on the form.</extracomment>
        <translation>Sniper mode</translation>
    </message>
    <message>
        <source>输入框有焦点时，按下的每个键都会映射到该框，Tab、菜单键和快捷键也一样。按 F6 离开输入框，不映射任何按键：焦点移到输入列表（已显示时），否则移到第一个鼠标设置框；按 Shift+F6 回到原来的输入框。</source>
        <extracomment>User guide, keyboard use section: item 1.</extracomment>
        <translation>While a slot box has the focus, every key pressed is mapped to it, Tab, the menu keys and shortcuts too. Press F6 to leave the box without mapping anything: the focus moves to the inputs table (when it is shown), else to the first mouse setting box; Shift+F6 goes back to the box.</translation>
    </message>
    <message>
        <source>视图 → 输入列表在窗口旁显示 22 个输入及其按键。用方向键选择一行，按 Enter 或 F2 打开按键列表（输入文字筛选，Enter 选定，“（无）”清除，Esc 关闭），按 Delete 清除该行的按键；在列表中按下的键不会被直接映射。撤销和重做对输入列表中的修改同样有效。</source>
        <extracomment>User guide, keyboard use section: item 2.</extracomment>
        <translation>View → Inputs shows the 22 inputs and their keys beside the window. Choose a row with the arrow keys; Enter or F2 opens the key list (type to filter, Enter picks, “(none)” clears, Esc closes), Delete clears the row’s key. Keys pressed in the table are not mapped directly. Undo and redo work for changes made in the table too.</translation>
    </message>
    <message>
        <source>每个输入框右边缘的小箭头（指针在框上或框有焦点时出现）也会打开按键列表。</source>
        <extracomment>User guide, keyboard use section: item 3.</extracomment>
        <translation>The small arrow at the right edge of each slot box (shown while the pointer is over the box or the box has the focus) opens the key list too.</translation>
    </message>
    <message>
        <source>键盘操作</source>
        <extracomment>User guide: heading of the keyboard use section.</extracomment>
        <translation>Working with the keyboard</translation>
    </message>
    <message>
        <source>视图 → 测试键映射在游戏前试用键映射：按住按键或鼠标按键、转动滚轮，它驱动的输入在表单上亮起，状态栏列出这些输入（“测试：L1、叉”）；不会映射任何按键。单击表单、再次选择该菜单项或按 F6 结束测试。</source>
        <extracomment>User guide, keyboard use section: item 4.</extracomment>
        <translation>View → Test key map tries a key map before a game: hold keys or mouse buttons or turn the wheel, and the inputs they drive light up on the form while the status bar names them (“Test: L1, Cross”); nothing is assigned. Click the form, choose the menu item again or press F6 to end the test.</translation>
    </message>
</context>
<context>
    <name>InputsModel</name>
    <message>
        <source>%1：%2</source>
        <extracomment>Accessible text (for screen readers) of a row in the inputs list; %1 is the input, %2 its key.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>无按键</source>
        <extracomment>Inputs list: shown for an input that has no key.</extracomment>
        <translation>no key</translation>
    </message>
    <message>
        <source>输入</source>
        <extracomment>Column heading in the inputs list: the controller input.</extracomment>
        <translation>Input</translation>
    </message>
    <message>
        <source>按键</source>
        <extracomment>Column heading in the inputs list: the key mapped to it.</extracomment>
        <translation>Key</translation>
    </message>
</context>
<context>
    <name>InputsTable</name>
    <message>
        <source>输入列表</source>
        <extracomment>Accessible name (for screen readers) of the inputs list beside the key map.</extracomment>
        <translation>Inputs</translation>
    </message>
</context>
<context>
    <name>KeyListPopup</name>
    <message>
        <source>按键列表</source>
        <extracomment>Accessible name (for screen readers) of the key list popup that picks a key for an input.</extracomment>
        <translation>Key list</translation>
    </message>
    <message>
        <source>输入按键名称筛选</source>
        <extracomment>Placeholder text of the filter box in the key list popup.</extracomment>
        <translation>Type a key name to filter</translation>
    </message>
    <message>
        <source>筛选按键</source>
        <extracomment>Accessible name (for screen readers) of the filter box in the key list popup.</extracomment>
        <translation>Filter keys</translation>
    </message>
    <message>
        <source>按键</source>
        <extracomment>Accessible name (for screen readers) of the list of keys in the key list popup.</extracomment>
        <translation>Key</translation>
    </message>
    <message>
        <source>（无）</source>
        <extracomment>First row of the key list popup: clears the input&apos;s key.</extracomment>
        <translation>(none)</translation>
    </message>
    <message>
        <source>键盘</source>
        <extracomment>Group heading in the key list popup: keyboard keys.</extracomment>
        <translation>Keyboard</translation>
    </message>
    <message>
        <source>鼠标按键</source>
        <extracomment>Group heading in the key list popup: mouse buttons.</extracomment>
        <translation>Mouse buttons</translation>
    </message>
    <message>
        <source>滚轮</source>
        <extracomment>Group heading in the key list popup: mouse wheel.</extracomment>
        <translation>Wheel</translation>
    </message>
</context>
<context>
    <name>KeyMapImport</name>
    <message>
        <source>GIMX 配置 (*.xml)</source>
        <extracomment>File type filter in the Import dialog for GIMX configurations.</extracomment>
        <translation>GIMX configuration (*.xml)</translation>
    </message>
    <message>
        <source>键映射的 JSON 或 CSV 形式 (*.json *.csv)</source>
        <extracomment>File type filter in the Import dialog for a key map&apos;s JSON or CSV form.</extracomment>
        <translation>Key map in JSON or CSV (*.json *.csv)</translation>
    </message>
</context>
<context>
    <name>KeyMapSharing</name>
    <message>
        <source>PNG 图片 (*.png)</source>
        <extracomment>File type filter in the Export Picture dialog.</extracomment>
        <translation>PNG picture (*.png)</translation>
    </message>
    <message>
        <source>SVG 图片 (*.svg)</source>
        <extracomment>File type filter in the Export Picture dialog.</extracomment>
        <translation>SVG picture (*.svg)</translation>
    </message>
    <message>
        <source>PDF 文件 (*.pdf)</source>
        <extracomment>File type filter in the Export Picture dialog.</extracomment>
        <translation>PDF file (*.pdf)</translation>
    </message>
    <message>
        <source>文件名“%1”必须以 .png、.svg 或 .pdf 结尾。</source>
        <extracomment>Message box when an exported picture&apos;s name has an unknown ending; %1 is the file&apos;s name.</extracomment>
        <translation>The file name &quot;%1&quot; must end in .png, .svg or .pdf.</translation>
    </message>
    <message>
        <source>无法写入文件“%1”。
%2</source>
        <extracomment>Message box when an exported picture cannot be written; %1 is the file&apos;s path, %2 the reason.</extracomment>
        <translation>Cannot write the file &quot;%1&quot;.
%2</translation>
    </message>
    <message>
        <source>打印键映射</source>
        <extracomment>Title of the print dialog (File &gt; Print).</extracomment>
        <translation>Print the key map</translation>
    </message>
    <message>
        <source>打印预览</source>
        <extracomment>Title of the print preview window (File &gt; Print Preview).</extracomment>
        <translation>Print Preview</translation>
    </message>
    <message>
        <source>剪贴板上的文本不是可以粘贴的键映射：
%1</source>
        <extracomment>Message box when the clipboard holds no key map to paste; %1 is the reason.</extracomment>
        <translation>The text on the clipboard is not a key map that can be pasted:
%1</translation>
    </message>
    <message>
        <source>粘贴键映射</source>
        <extracomment>Undo/redo step name (Edit &gt; Undo/Redo) for pasting a key map.</extracomment>
        <translation>Paste Key Map</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>语言 / Language</source>
        <extracomment>Menu that chooses the editor&apos;s language; keep both languages in the text.
----------
Title of the message box after another language was chosen; keep both languages in the text.</extracomment>
        <translation>语言 / Language</translation>
    </message>
    <message>
        <source>中文</source>
        <extracomment>Item of the language menu: Chinese, written in Chinese.</extracomment>
        <translation>中文</translation>
    </message>
    <message>
        <source>English</source>
        <extracomment>Item of the language menu: English, written in English.</extracomment>
        <translation>English</translation>
    </message>
    <message>
        <source>新的语言在下次启动编辑器时生效。</source>
        <extracomment>Message box after another language was chosen; it is shown in the current and the chosen language.</extracomment>
        <translation>The new language takes effect the next time the editor starts.</translation>
    </message>
</context>
<context>
    <name>LockIndicators</name>
    <message>
        <source>开</source>
        <extracomment>Accessible description (for screen readers) of a lock key indicator in the status bar (Caps/Num/Scroll Lock): on.</extracomment>
        <translation>on</translation>
    </message>
    <message>
        <source>关</source>
        <extracomment>Accessible description (for screen readers) of a lock key indicator in the status bar: off.</extracomment>
        <translation>off</translation>
    </message>
</context>
<context>
    <name>MdiTabs</name>
    <message>
        <source>打开的窗口</source>
        <extracomment>Accessible name (for screen readers) of the button beside the window tabs that lists the open windows.
----------
Tooltip of the button beside the window tabs that lists the open windows.</extracomment>
        <translation>Open windows</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>把文件“%1”（%2 字节）发送到转换器吗？
发送时请不要拔出转换器。</source>
        <extracomment>Message box before firmware is sent to the converter (File &gt; Load Bin); %1 is the .bin file&apos;s name, %2 its size in bytes.</extracomment>
        <translation>Send the file &quot;%1&quot; (%2 bytes) to the converter?
Do not unplug the converter while it is sent.</translation>
    </message>
    <message>
        <source>发送</source>
        <extracomment>Button in the send-firmware message box: send the file.</extracomment>
        <translation>Send</translation>
    </message>
    <message>
        <source>取消</source>
        <extracomment>Button in the send-firmware message box: do not send.</extracomment>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>QtPrompter</name>
    <message>
        <source>确定</source>
        <extracomment>Message box button that closes the message (OK).</extracomment>
        <translation>OK</translation>
    </message>
    <message>
        <source>是否保存对“%1”的更改？</source>
        <extracomment>Message box asking whether to save a changed key map before it closes; %1 is the document&apos;s title.</extracomment>
        <translation>Save the changes to &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>保存</source>
        <extracomment>Button in the save-changes message box: save the document.</extracomment>
        <translation>Save</translation>
    </message>
    <message>
        <source>不保存</source>
        <extracomment>Button in the save-changes message box: close without saving.</extracomment>
        <translation>Don&apos;t Save</translation>
    </message>
    <message>
        <source>取消</source>
        <extracomment>Button in the save-changes message box: cancel closing.
----------
Button in the file-changed message box: do nothing.
----------
Button in a message box that asks whether to replace a window or template: do not replace.</extracomment>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>文件“%1”已被其他程序或窗口修改（在此窗口读取或保存它之后）。
重新载入它（放弃此窗口的更改），还是用此窗口的内容覆盖它？</source>
        <extracomment>Message box when the open file was changed on disk by another program; %1 is the file&apos;s path.</extracomment>
        <translation>The file “%1” has been changed by another program or window since this window read or saved it.
Reload it (setting this window&apos;s changes aside), or overwrite it with this window&apos;s content?</translation>
    </message>
    <message>
        <source>重新载入</source>
        <extracomment>Button in the file-changed message box: reload the file and drop this window&apos;s changes.</extracomment>
        <translation>Reload</translation>
    </message>
    <message>
        <source>覆盖</source>
        <extracomment>Button in the file-changed message box: overwrite the file with this window&apos;s content.</extracomment>
        <translation>Overwrite</translation>
    </message>
    <message>
        <source>替换</source>
        <extracomment>Button in a message box that asks whether to replace a window or template: replace it.</extracomment>
        <translation>Replace</translation>
    </message>
    <message>
        <source>另存为模板</source>
        <extracomment>Title of the input dialog that asks for the name of a new template (File &gt; Save as Template).</extracomment>
        <translation>Save as Template</translation>
    </message>
    <message>
        <source>模板名称：</source>
        <extracomment>Label of the text box for the template&apos;s name in the Save as Template dialog.</extracomment>
        <translation>Template name:</translation>
    </message>
</context>
<context>
    <name>TemplateDialog</name>
    <message>
        <source>从模板新建</source>
        <extracomment>Title of the New from Template dialog.</extracomment>
        <translation>New from Template</translation>
    </message>
    <message>
        <source>选择新键映射的开始布局(&amp;L)：</source>
        <extracomment>Label above the list of templates in the New from Template dialog; &amp; marks the access key.</extracomment>
        <translation>&amp;Layout to start the new key map from:</translation>
    </message>
    <message>
        <source>（我的）</source>
        <extracomment>Added after a template&apos;s name in the New from Template dialog when the user saved it.</extracomment>
        <translation> (mine)</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <extracomment>Line in the New from Template dialog&apos;s note for a template file that cannot be used; %1 is the file&apos;s name, %2 the reason.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>没有找到模板。</source>
        <extracomment>Note in the New from Template dialog when there are no templates.</extracomment>
        <translation>No templates were found.</translation>
    </message>
    <message>
        <source>以下模板文件无法使用，没有列出：</source>
        <extracomment>Note in the New from Template dialog before the list of template files that cannot be used.</extracomment>
        <translation>These template files cannot be used and are not listed:</translation>
    </message>
    <message>
        <source>新建</source>
        <extracomment>Dialog button in the New from Template dialog: create the key map.</extracomment>
        <translation>New</translation>
    </message>
    <message>
        <source>取消</source>
        <extracomment>Dialog button in the New from Template dialog: cancel.</extracomment>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>UserGuideDialog</name>
    <message>
        <source>使用说明</source>
        <extracomment>Title of the user guide window (Help &gt; User Guide).
----------
Accessible name (for screen readers) of the user guide&apos;s text.</extracomment>
        <translation>User Guide</translation>
    </message>
    <message>
        <source>查找(&amp;F)：</source>
        <extracomment>Label of the find box in the user guide window; &amp; marks the access key.</extracomment>
        <translation>&amp;Find:</translation>
    </message>
    <message>
        <source>上一个</source>
        <extracomment>Button in the user guide window: find the previous match.</extracomment>
        <translation>Previous</translation>
    </message>
    <message>
        <source>下一个</source>
        <extracomment>Button in the user guide window: find the next match.</extracomment>
        <translation>Next</translation>
    </message>
    <message>
        <source>找不到</source>
        <extracomment>Shown beside the find box in the user guide window when the text is not found.</extracomment>
        <translation>Not found</translation>
    </message>
</context>
<context>
    <name>WindowsDialog</name>
    <message>
        <source>窗口</source>
        <extracomment>Title of the Windows dialog that lists the open windows.</extracomment>
        <translation>Windows</translation>
    </message>
    <message>
        <source>打开的窗口</source>
        <extracomment>Accessible name (for screen readers) of the list of open windows in the Windows dialog.</extracomment>
        <translation>Open windows</translation>
    </message>
    <message>
        <source>激活(&amp;A)</source>
        <extracomment>Button in the Windows dialog: bring the chosen window to the front; &amp; marks the access key.</extracomment>
        <translation>&amp;Activate</translation>
    </message>
    <message>
        <source>关闭窗口(&amp;C)</source>
        <extracomment>Button in the Windows dialog: close the chosen windows; &amp; marks the access key.</extracomment>
        <translation>&amp;Close Window</translation>
    </message>
    <message>
        <source>确定</source>
        <extracomment>Button that closes the Windows dialog (OK).</extracomment>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>zorvat::AboutDialog</name>
    <message>
        <source>Zorvatkey 键映射编辑器 </source>
        <extracomment>First line of the About dialog, followed by the version number.</extracomment>
        <translation>Zorvatkey key map editor </translation>
    </message>
    <message>
        <source>关于 Zorvat 3.0</source>
        <extracomment>Title of the About dialog (Help &gt; About).</extracomment>
        <translation>About Zorvat 3.0</translation>
    </message>
    <message>
        <source>Zorvatkey 图标</source>
        <extracomment>Accessible name (for screen readers) of the program icon in the About dialog.</extracomment>
        <translation>Zorvatkey icon</translation>
    </message>
    <message>
        <source>确定</source>
        <extracomment>Button that closes the About dialog (OK).</extracomment>
        <translation>OK</translation>
    </message>
    <message>
        <source>特别感谢：</source>
        <extracomment>Label in the About dialog: heading of the thanks.</extracomment>
        <translation>Special thanks:</translation>
    </message>
    <message>
        <source>新界面：Zorvat Key Map Editor 开发组</source>
        <extracomment>Label in the About dialog: who made the new interface.</extracomment>
        <translation>New interface: the Zorvat Key Map Editor team</translation>
    </message>
    <message>
        <source>“PlayStation” 和 “PS3” 是 Sony Interactive Entertainment Inc. 的注册商标。</source>
        <extracomment>Label in the About dialog: trademark notice.</extracomment>
        <translation>“PlayStation” and “PS3” are registered trademarks of Sony Interactive Entertainment Inc.</translation>
    </message>
    <message>
        <source>本产品并非由 Sony Interactive Entertainment 制造、赞助、授权或发行。</source>
        <extracomment>Label in the About dialog: notice that the product is not made or endorsed by Sony.</extracomment>
        <translation>This product is not made, sponsored, licensed or published by Sony Interactive Entertainment.</translation>
    </message>
</context>
<context>
    <name>zorvat::Application</name>
    <message>
        <source>文件“%1”已不存在，已从最近的文件中移除。</source>
        <extracomment>Message box when a recent file no longer exists; %1 is the file&apos;s path.</extracomment>
        <translation>The file &quot;%1&quot; no longer exists and was removed from the recent files.</translation>
    </message>
    <message>
        <source>Zorvat 文件 (*.km *.cb)</source>
        <extracomment>File type filter in the Open dialog.</extracomment>
        <translation>Zorvat files (*.km *.cb)</translation>
    </message>
    <message>
        <source>这不是 Zorvatkey 文件</source>
        <extracomment>Message box when a file of an unknown kind is opened.</extracomment>
        <translation>This is not a Zorvatkey file</translation>
    </message>
    <message>
        <source>Zorvat 文件 (*.bin)</source>
        <extracomment>File type filter in the Load Bin dialog for firmware files.</extracomment>
        <translation>Zorvat files (*.bin)</translation>
    </message>
    <message>
        <source>所有文件 (*)</source>
        <extracomment>File type filter in a file dialog that shows every file.</extracomment>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>同步完成：已读出转换器的两个键映射</source>
        <extracomment>Status bar after both key maps were read from the converter (File &gt; Sync).</extracomment>
        <translation>Sync done: both key maps read from the converter</translation>
    </message>
    <message>
        <source>同步完成：已读出转换器的两个键映射（%1）</source>
        <extracomment>Status bar after both key maps were read from the converter with a warning; %1 is the warning.</extracomment>
        <translation>Sync done: both key maps read from the converter (%1)</translation>
    </message>
    <message>
        <source>无法使用模板“%1”。
%2</source>
        <extracomment>Message box when a template cannot be used; %1 is the template&apos;s name, %2 the reason.</extracomment>
        <translation>Cannot use the template &quot;%1&quot;.
%2</translation>
    </message>
    <message>
        <source>已经有名为“%1”的模板。要替换它吗？</source>
        <extracomment>Message box asking whether to replace a user template; %1 is the template&apos;s name.</extracomment>
        <translation>A template named &quot;%1&quot; exists already. Replace it?</translation>
    </message>
    <message>
        <source>无法保存模板“%1”。
%2</source>
        <extracomment>Message box when a template cannot be saved; %1 is the template&apos;s name, %2 the reason.</extracomment>
        <translation>Cannot save the template &quot;%1&quot;.
%2</translation>
    </message>
    <message>
        <source>已另存为模板：%1</source>
        <extracomment>Status bar after the key map was saved as a template; %1 is the template&apos;s name.</extracomment>
        <translation>Saved as template: %1</translation>
    </message>
    <message>
        <source>无法导入“%1”：
%2</source>
        <extracomment>Message box when a file cannot be imported; %1 is the file&apos;s name, %2 the reason.</extracomment>
        <translation>Cannot import “%1”:
%2</translation>
    </message>
    <message>
        <source>导入</source>
        <extracomment>Undo/redo step name (Edit &gt; Undo/Redo) for importing a file.</extracomment>
        <translation>Import</translation>
    </message>
    <message>
        <source>已导入“%1”。以下设置无法带入键映射：
%2</source>
        <extracomment>Message box after an import; %1 is the file&apos;s name, %2 lists the settings that were left out.</extracomment>
        <translation>Imported “%1”. These settings could not be carried into the key map:
%2</translation>
    </message>
</context>
<context>
    <name>zorvat::DeviceSession</name>
    <message>
        <source>正在同步…</source>
        <extracomment>Accessible name (for screen readers) of the busy bar in the status bar while key maps are read from the converter.
----------
Tooltip of the busy bar in the status bar while key maps are read from the converter.</extracomment>
        <translation>Syncing…</translation>
    </message>
</context>
<context>
    <name>zorvat::DiagnosisDialog</name>
    <message>
        <source>转换器诊断</source>
        <extracomment>Title of the Converter Diagnosis dialog (Help &gt; Converter Diagnosis).</extracomment>
        <translation>Converter Diagnosis</translation>
    </message>
    <message>
        <source>安装 udev 规则</source>
        <extracomment>Button in the Converter Diagnosis dialog that installs the udev rule giving access to the converter.</extracomment>
        <translation>Install udev Rule</translation>
    </message>
    <message>
        <source>再检查一次</source>
        <extracomment>Button in the Converter Diagnosis dialog that runs the checks again.</extracomment>
        <translation>Check Again</translation>
    </message>
    <message>
        <source>正在检查转换器……</source>
        <extracomment>Converter Diagnosis dialog while the checks run.</extracomment>
        <translation>Checking the converter…</translation>
    </message>
    <message>
        <source>正在安装 udev 规则……</source>
        <extracomment>Converter Diagnosis dialog while the udev rule is installed.</extracomment>
        <translation>Installing the udev rule…</translation>
    </message>
    <message>
        <source>udev 规则没有安装：%1</source>
        <extracomment>Converter Diagnosis dialog when the udev rule was not installed; %1 is the reason.</extracomment>
        <translation>The udev rule was not installed: %1</translation>
    </message>
    <message>
        <source>没有找到 pkexec；请在终端里运行 sudo zorvatctl install-udev-rule</source>
        <extracomment>Converter Diagnosis dialog: reason when pkexec is missing; keep the command as it is.</extracomment>
        <translation>pkexec was not found; run sudo zorvatctl install-udev-rule in a terminal</translation>
    </message>
    <message>
        <source>没有找到 zorvatctl</source>
        <extracomment>Converter Diagnosis dialog: reason when the zorvatctl program is missing.</extracomment>
        <translation>zorvatctl was not found</translation>
    </message>
    <message>
        <source>没有通过的检查：%1</source>
        <extracomment>Tooltip of the converter status in the status bar: the check that failed; %1 is the check&apos;s title.</extracomment>
        <translation>Failing check: %1</translation>
    </message>
    <message>
        <source>单击查看转换器诊断。</source>
        <extracomment>Last line of the tooltip of the converter status in the status bar.</extracomment>
        <translation>Click for the converter diagnosis.</translation>
    </message>
    <message>
        <source>pkexec 在 %1 分钟内没有结束</source>
        <extracomment>Converter Diagnosis dialog: reason when pkexec did not finish in time; %1 is the number of minutes.</extracomment>
        <translation>pkexec did not finish within %1 minutes</translation>
    </message>
    <message>
        <source>转换器存储：%1</source>
        <extracomment>Converter Diagnosis dialog: what the converter&apos;s two key map memories hold; %1 describes them.</extracomment>
        <translation>Converter memories: %1</translation>
    </message>
</context>
<context>
    <name>zorvat::KeyMapDocument</name>
    <message>
        <source>分配按键</source>
        <extracomment>Undo/redo step name (Edit &gt; Undo/Redo) for mapping a key to an input.</extracomment>
        <translation>Assign key</translation>
    </message>
    <message>
        <source>清除输入框</source>
        <extracomment>Undo/redo step name (Edit &gt; Undo/Redo) for clearing an input box.</extracomment>
        <translation>Clear box</translation>
    </message>
    <message>
        <source>编辑鼠标设置</source>
        <extracomment>Undo/redo step name (Edit &gt; Undo/Redo) for editing a mouse setting.</extracomment>
        <translation>Edit mouse settings</translation>
    </message>
    <message>
        <source>文件不存在。</source>
        <extracomment>Reason in the cannot-open message box when the file does not exist.</extracomment>
        <translation>The file does not exist.</translation>
    </message>
    <message>
        <source>无法打开文件“%1”。
%2</source>
        <extracomment>Message box when a file cannot be opened; %1 is the file&apos;s path, %2 the reason.</extracomment>
        <translation>Cannot open the file &quot;%1&quot;.
%2</translation>
    </message>
    <message>
        <source>同步</source>
        <extracomment>Undo/redo step name (Edit &gt; Undo/Redo) for reading the key map from the converter (File &gt; Sync).</extracomment>
        <translation>Sync</translation>
    </message>
    <message>
        <source>无法保存键映射文件“%1”。
%2</source>
        <extracomment>Message box when a key map file cannot be saved; %1 is the file&apos;s path, %2 the reason.</extracomment>
        <translation>Cannot save the key map file &quot;%1&quot;.
%2</translation>
    </message>
    <message>
        <source>无法读取文件“%1”。
%2</source>
        <extracomment>Message box when a file cannot be read; %1 is the file&apos;s path, %2 the reason.</extracomment>
        <translation>Cannot read the file &quot;%1&quot;.
%2</translation>
    </message>
    <message>
        <source>加载</source>
        <extracomment>Undo/redo step name (Edit &gt; Undo/Redo) for loading a file into a window (File &gt; Load).</extracomment>
        <translation>Load</translation>
    </message>
    <message>
        <source>KeyMap 文件 (*.km)</source>
        <extracomment>File type filter in the Save dialog for key map files.
----------
File type filter in the Save As dialog for key map files.
----------
File type filter in the Load dialog for key map files.</extracomment>
        <translation>KeyMap files (*.km)</translation>
    </message>
    <message>
        <source>所有文件 (*)</source>
        <extracomment>File type filter in a file dialog that shows every file.</extracomment>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>也用于：%1</source>
        <extracomment>Accessible description (for screen readers) of an input box whose key also drives other inputs; %1 lists those inputs.</extracomment>
        <translation>Also used by: %1</translation>
    </message>
    <message>
        <source>、</source>
        <extracomment>Separator between the inputs in the list of inputs that share a key.</extracomment>
        <translation>, </translation>
    </message>
    <message>
        <source>已保存：%1</source>
        <extracomment>Status bar after saving; %1 is the file&apos;s name.</extracomment>
        <translation>Saved: %1</translation>
    </message>
    <message>
        <source>重新载入</source>
        <extracomment>Undo/redo step name (Edit &gt; Undo/Redo) for reloading a file changed on disk.</extracomment>
        <translation>Reload</translation>
    </message>
    <message>
        <source>“%1”已在另一个窗口中打开。
用此窗口的键映射替换那个窗口的内容并保存（在那个窗口中可以撤销），然后关闭此窗口吗？</source>
        <extracomment>Message box when Save As chooses a file open in another window; %1 is the file&apos;s name.</extracomment>
        <translation>“%1” is open in another window.
Replace that window&apos;s content with this window&apos;s key map and save it (it can be undone in that window), then close this window?</translation>
    </message>
    <message>
        <source>另存为</source>
        <extracomment>Undo/redo step name (Edit &gt; Undo/Redo) for Save As into a window that has the file open.</extracomment>
        <translation>Save As</translation>
    </message>
    <message>
        <source>“%1”已在另一个窗口中打开。
在那个窗口中重新读取该文件（在那个窗口中可以撤销），然后关闭此窗口吗？</source>
        <extracomment>Message box when Load chooses a file open in another window; %1 is the file&apos;s name.</extracomment>
        <translation>“%1” is open in another window.
Read the file again in that window (it can be undone there), then close this window?</translation>
    </message>
</context>
<context>
    <name>zorvat::KeyMapForm</name>
    <message>
        <source>调整范围    盲区：(1-100)； 灵敏度：(1-30)； 角度修正：(1-20)； 转向速度限制：(1-127)</source>
        <extracomment>Hint on the key map form giving the allowed range of each mouse setting.</extracomment>
        <translation>Ranges  Dead zone: 1-100; Sensitivity: 1-30; Angle: 1-20; Turn speed: 1-127</translation>
    </message>
    <message>
        <source>从列表选择按键…</source>
        <extracomment>Tooltip of the small arrow at an input box&apos;s right edge that opens the key list.</extracomment>
        <translation>Choose a key from the list…</translation>
    </message>
    <message>
        <source>F1~F8 预留给高级校准</source>
        <extracomment>Message box when F1 to F8 are pressed in an input box; they cannot be mapped.</extracomment>
        <translation>F1–F8 are kept for advanced calibration</translation>
    </message>
    <message>
        <source>键映射</source>
        <extracomment>Accessible name (for screen readers) of the key map form.</extracomment>
        <translation>Key map</translation>
    </message>
    <message>
        <source>发送到设备</source>
        <extracomment>Button on the key map form that writes the key map to the converter.
----------
Accessible name (for screen readers) of the button that writes the key map to the converter.</extracomment>
        <translation>Send to device</translation>
    </message>
    <message>
        <source>开启狙击模式</source>
        <extracomment>Label on the key map form beside the input box for the sniper mode key.</extracomment>
        <translation>Sniper mode on</translation>
    </message>
    <message>
        <source>查看模式</source>
        <extracomment>Accessible name part for a mouse setting box in the view mode column.</extracomment>
        <translation>Look mode</translation>
    </message>
    <message>
        <source>狙击模式</source>
        <extracomment>Accessible name part for a mouse setting box in the sniper mode column.</extracomment>
        <translation>Sniper mode</translation>
    </message>
    <message>
        <source>%1：从列表选择按键…</source>
        <extracomment>Accessible name (for screen readers) of the small arrow that opens the key list; %1 is the input.</extracomment>
        <translation>%1: choose a key from the list…</translation>
    </message>
    <message>
        <source>%1 %2，%3 到 %4</source>
        <extracomment>Accessible name (for screen readers) of a mouse setting box; %1 is the column (view or sniper mode), %2 the setting, %3 and %4 the lowest and highest value.</extracomment>
        <translation>%1 %2, %3 to %4</translation>
    </message>
    <message>
        <source>无按键</source>
        <extracomment>Accessible description (for screen readers) of an input box that has no key.
----------
Announced by the screen reader for an input that has no key after a change.</extracomment>
        <translation>no key</translation>
    </message>
    <message>
        <source>按 Enter 或单击后按下要映射的按键；F6 离开</source>
        <extracomment>Accessible description (for screen readers) of an input box: how to map a key.</extracomment>
        <translation>Press Enter or click, then press the key to map; F6 leaves</translation>
    </message>
    <message>
        <source>。</source>
        <extracomment>Separator (full stop) between the sentences of an input box&apos;s accessible description.</extracomment>
        <translation>. </translation>
    </message>
    <message>
        <source>%1：%2</source>
        <extracomment>Announced by the screen reader after a change; %1 is the input, %2 its key.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>；</source>
        <extracomment>Separator between the changes the screen reader announces together.
----------
Separator between the captured key and the next announcement of the screen reader.</extracomment>
        <translation>; </translation>
    </message>
    <message>
        <source>下一个：%1</source>
        <extracomment>Status bar and screen reader while recording in turn; %1 is the next input to press a key for.</extracomment>
        <translation>Next: %1</translation>
    </message>
    <message>
        <source>依次录制完成</source>
        <extracomment>Announced by the screen reader when recording every input in turn has finished.</extracomment>
        <translation>Recording in turn done</translation>
    </message>
</context>
<context>
    <name>zorvat::KeyMapWindow</name>
    <message>
        <source>输入列表</source>
        <extracomment>Title of the dock panel beside the key map that lists the inputs and their keys.</extracomment>
        <translation>Inputs</translation>
    </message>
</context>
<context>
    <name>zorvat::KeyTestMode</name>
    <message>
        <source>测试：（无）</source>
        <extracomment>Status bar while testing the key map when no input is driven.</extracomment>
        <translation>Test: (none)</translation>
    </message>
    <message>
        <source>测试：%1</source>
        <extracomment>Status bar while testing the key map; %1 lists the inputs that the pressed keys drive.</extracomment>
        <translation>Test: %1</translation>
    </message>
    <message>
        <source>、</source>
        <extracomment>Separator between the inputs listed in the status bar while testing the key map.</extracomment>
        <translation>, </translation>
    </message>
    <message>
        <source>测试模式：F6 离开</source>
        <extracomment>Status bar while the key map is being tested (View &gt; Test Key Map).</extracomment>
        <translation>Test mode: F6 leaves</translation>
    </message>
    <message>
        <source>测试键映射：按下按键、鼠标按键或转动滚轮，听它驱动哪些输入；F6 离开</source>
        <extracomment>Announced by the screen reader when testing the key map starts.</extracomment>
        <translation>Test key map: press a key or mouse button or turn the wheel to hear which inputs it drives; F6 leaves</translation>
    </message>
</context>
<context>
    <name>zorvat::MainWindow</name>
    <message>
        <source>最近的文件</source>
        <extracomment>Submenu of the File menu listing recently used files.</extracomment>
        <translation>Recent Files</translation>
    </message>
    <message>
        <source>编辑(&amp;E)</source>
        <extracomment>Menu bar: Edit menu; &amp; marks the access key.</extracomment>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>窗口(&amp;W)...</source>
        <extracomment>Window menu item that opens the Windows dialog listing the open windows; &amp; marks the access key.</extracomment>
        <translation>&amp;Windows...</translation>
    </message>
    <message>
        <source>自定义...</source>
        <extracomment>Menu item that opens the dialog to choose the toolbar&apos;s buttons.</extracomment>
        <translation>Customize...</translation>
    </message>
    <message>
        <source>文件(&amp;F)</source>
        <extracomment>Menu bar: File menu; &amp; marks the access key.</extracomment>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <extracomment>Menu bar: Help menu; &amp; marks the access key.</extracomment>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>标准</source>
        <extracomment>Name of the main toolbar (shown in the toolbar&apos;s context menu and the Customize dialog).</extracomment>
        <translation>Standard</translation>
    </message>
    <message>
        <source>视图(&amp;V)</source>
        <extracomment>Menu bar: View menu; &amp; marks the access key.</extracomment>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>按下要映射的按键、鼠标按键或滚轮；F6 离开</source>
        <extracomment>Status bar while an input box waits for the key to map.</extracomment>
        <translation>Press the key, mouse button or wheel to map; F6 leaves</translation>
    </message>
    <message>
        <source>设备(&amp;D)</source>
        <extracomment>Menu bar: Device menu; &amp; marks the access key.</extracomment>
        <translation>&amp;Device</translation>
    </message>
    <message>
        <source>按 Enter 录制按键；Tab 到下一个输入</source>
        <extracomment>Status bar when an input box has focus but is not recording yet.</extracomment>
        <translation>Press Enter to record a key; Tab to the next input</translation>
    </message>
    <message>
        <source>%1（F7 跳过，F6 停止）</source>
        <extracomment>Status bar while recording every input in turn; %1 names the input to press a key for next.</extracomment>
        <translation>%1 (F7 skips, F6 stops)</translation>
    </message>
</context>
<context>
    <name>zorvat::MemoryChoiceDialog</name>
    <message>
        <source>写入后校验</source>
        <extracomment>Check box in the Send to Device dialog: read the key map back and compare after writing.</extracomment>
        <translation>Verify after writing</translation>
    </message>
    <message>
        <source>写入后从转换器读回键映射，并与发送的比较</source>
        <extracomment>Tooltip of the check box that verifies after writing in the Send to Device dialog.</extracomment>
        <translation>Read the key map back from the converter after writing and compare it with what was sent</translation>
    </message>
    <message>
        <source>键映射选择</source>
        <extracomment>Title of the dialog that chooses which converter memory to write (Send to Device).</extracomment>
        <translation>Key map choice</translation>
    </message>
    <message>
        <source>确定</source>
        <extracomment>Button in the Send to Device dialog: write the key map (OK).</extracomment>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <extracomment>Button in the Send to Device dialog: cancel.</extracomment>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>写入键映射 %1</source>
        <extracomment>Option in the Send to Device dialog; %1 is the memory&apos;s number, 1 or 2.</extracomment>
        <translation>Write key map %1</translation>
    </message>
</context>
</TS>
