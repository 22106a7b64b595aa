<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>Commands</name>
    <message>
        <source>新建</source>
        <translation>New</translation>
    </message>
    <message>
        <source>创建一个新的文档</source>
        <translation>Create a new document</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>打开一个已存在的文档</source>
        <translation>Open an existing document</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>保存文档</source>
        <translation>Save the document</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>把文档保存到其它地方</source>
        <translation>Save the document elsewhere</translation>
    </message>
    <message>
        <source>加载</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>加载一个文件到当前页</source>
        <translation>Load a file into the current window</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>关闭活动的文档</source>
        <translation>Close the active document</translation>
    </message>
    <message>
        <source>同步</source>
        <translation>Sync</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>退出应用程序；提示保存文档</source>
        <translation>Quit the application; asks to save documents</translation>
    </message>
    <message>
        <source>加载 Bin</source>
        <translation>Load Bin</translation>
    </message>
    <message>
        <source>使用说明</source>
        <translation>User Guide</translation>
    </message>
    <message>
        <source>显示键位映射与鼠标设置的使用说明</source>
        <translation>Show the guide to key mapping and mouse settings</translation>
    </message>
    <message>
        <source>支持</source>
        <translation>Support</translation>
    </message>
    <message>
        <source>关于 Zorvatkey3.0</source>
        <translation>About Zorvatkey3.0</translation>
    </message>
    <message>
        <source>保存活动的文档</source>
        <translation>Save the active document</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>撤销上一步修改</source>
        <translation>Undo the last change</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>重做撤销的修改</source>
        <translation>Redo the undone change</translation>
    </message>
    <message>
        <source>清除输入框</source>
        <translation>Clear box</translation>
    </message>
    <message>
        <source>清除当前输入框的按键</source>
        <translation>Clear the key of the current box</translation>
    </message>
    <message>
        <source>从列表选择按键…</source>
        <translation>Choose a key from the list…</translation>
    </message>
    <message>
        <source>从按键列表为当前输入框选择按键</source>
        <translation>Choose a key for the current box from the key list</translation>
    </message>
    <message>
        <source>从列表选择按键</source>
        <translation>Choose a key from the list</translation>
    </message>
    <message>
        <source>输入列表</source>
        <translation>Inputs</translation>
    </message>
    <message>
        <source>在键映射旁显示或隐藏 22 个输入及其按键的列表</source>
        <translation>Show or hide the list of the 22 inputs and their keys beside the key map</translation>
    </message>
    <message>
        <source>测试键映射</source>
        <translation>Test key map</translation>
    </message>
    <message>
        <source>按下按键、鼠标按键或转动滚轮，看它驱动哪些输入；单击表单或按 F6 结束</source>
        <translation>Press keys or mouse buttons or turn the wheel to see which inputs they drive; click the form or press F6 to end</translation>
    </message>
    <message>
        <source>导出图片…</source>
        <translation>Export Picture…</translation>
    </message>
    <message>
        <source>把键映射保存为 PNG、SVG 或 PDF 图片</source>
        <translation>Save the key map as a PNG, SVG or PDF picture</translation>
    </message>
    <message>
        <source>导出图片</source>
        <translation>Export Picture</translation>
    </message>
    <message>
        <source>打印…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>打印键映射</source>
        <translation>Print the key map</translation>
    </message>
    <message>
        <source>打印</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>打印预览…</source>
        <translation>Print Preview…</translation>
    </message>
    <message>
        <source>显示打印出来的键映射</source>
        <translation>Show the key map as it will be printed</translation>
    </message>
    <message>
        <source>打印预览</source>
        <translation>Print Preview</translation>
    </message>
    <message>
        <source>复制键映射</source>
        <translation>Copy Key Map</translation>
    </message>
    <message>
        <source>把整个键映射以 JSON 文本放到剪贴板上</source>
        <translation>Put the whole key map on the clipboard as JSON text</translation>
    </message>
    <message>
        <source>粘贴键映射</source>
        <translation>Paste Key Map</translation>
    </message>
    <message>
        <source>用剪贴板上的 JSON 键映射替换当前键映射</source>
        <translation>Replace the key map with the JSON key map on the clipboard</translation>
    </message>
    <message>
        <source>转换器诊断…</source>
        <translation>Converter Diagnosis…</translation>
    </message>
    <message>
        <source>检查转换器为什么无法使用，并给出解决办法</source>
        <translation>Check why the converter cannot be used, and how to fix it</translation>
    </message>
    <message>
        <source>转换器诊断</source>
        <translation>Converter Diagnosis</translation>
    </message>
    <message>
        <source>加载 Bin…</source>
        <translation>Load Bin…</translation>
    </message>
    <message>
        <source>把固件 .bin 文件发送到转换器</source>
        <translation>Send a firmware .bin file to the converter</translation>
    </message>
    <message>
        <source>发送到设备…</source>
        <translation>Send to Device…</translation>
    </message>
    <message>
        <source>把键映射写入转换器的存储 1 或 2</source>
        <translation>Write the key map into memory 1 or 2 of the converter</translation>
    </message>
    <message>
        <source>发送到设备</source>
        <translation>Send to device</translation>
    </message>
    <message>
        <source>依次录制</source>
        <translation>Record All in Turn</translation>
    </message>
    <message>
        <source>从第一个输入起依次按下每个输入的按键；F7 跳过一个输入，F6 停止</source>
        <translation>Press the key of each input in turn, from the first one; F7 skips an input, F6 stops</translation>
    </message>
    <message>
        <source>跳过此输入</source>
        <translation>Skip This Input</translation>
    </message>
    <message>
        <source>依次录制时不改变此输入，转到下一个</source>
        <translation>While recording in turn, leave this input as it is and go to the next</translation>
    </message>
    <message>
        <source>从模板新建…</source>
        <translation>New from Template…</translation>
    </message>
    <message>
        <source>从一个开始的布局（射击、动作、赛车、格斗……或你自己的模板）新建键映射</source>
        <translation>Start a new key map from a layout (shooter, action, racing, fighting… or a template of your own)</translation>
    </message>
    <message>
        <source>从模板新建</source>
        <translation>New from Template</translation>
    </message>
    <message>
        <source>另存为模板…</source>
        <translation>Save as Template…</translation>
    </message>
    <message>
        <source>把键映射保存为你自己的模板，以后可以从它新建</source>
        <translation>Save the key map as a template of your own, to start new key maps from</translation>
    </message>
    <message>
        <source>另存为模板</source>
        <translation>Save as Template</translation>
    </message>
    <message>
        <source>导入…</source>
        <translation>Import…</translation>
    </message>
    <message>
        <source>从 GIMX 配置（.xml）或键映射的 JSON、CSV 形式新建键映射</source>
        <translation>Make a key map from a GIMX configuration (.xml) or from a key map&apos;s JSON or CSV form</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>Import</translation>
    </message>
</context>
<context>
    <name>CustomizeDialog</name>
    <message>
        <source>自定义</source>
        <translation>Customize</translation>
    </message>
    <message>
        <source>工具栏按钮</source>
        <translation>Toolbar buttons</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>工具栏“%1”显示的按钮：</source>
        <translation>Buttons shown on the toolbar &quot;%1&quot;:</translation>
    </message>
</context>
<context>
    <name>FormPictures</name>
    <message>
        <source>高级校准与固件更新说明</source>
        <translation>Notes on advanced calibration and firmware updates</translation>
    </message>
    <message>
        <source>键位映射说明</source>
        <translation>Key mapping notes</translation>
    </message>
    <message>
        <source>狙击模式说明：见键位映射说明第 4 条</source>
        <translation>Sniper mode: see item 4 of the key mapping notes</translation>
    </message>
    <message>
        <source>Zorvat Converter 3.0 高级校准</source>
        <translation>Zorvat Converter 3.0 advanced calibration</translation>
    </message>
    <message>
        <source>查看模式</source>
        <translation>Look mode</translation>
    </message>
    <message>
        <source>狙击模式</source>
        <translation>Sniper mode</translation>
    </message>
</context>
<context>
    <name>HelpText</name>
    <message>
        <source>键位映射说明</source>
        <translation>Key mapping</translation>
    </message>
    <message>
        <source>单击手柄图上要设置的输入框，然后按下要映射的键盘按键或鼠标按键，或者转动、左右倾斜鼠标滚轮；要映射鼠标左键，请在框中双击。</source>
        <translation>Click the box on the controller picture that you want to set, then press the keyboard key or mouse button to map, or turn or tilt the mouse wheel; to map the left mouse button, double-click in the box.</translation>
    </message>
    <message>
        <source>设置好后按“发送到设备”，选择转换器的键映射存储：“写入键映射 1”或“写入键映射 2”。</source>
        <translation>When done, press &quot;Send to device&quot; and choose the converter&apos;s key map store: &quot;Write key map 1&quot; or &quot;Write key map 2&quot;.</translation>
    </message>
    <message>
        <source>F1～F8 不能映射：转换器把它们留作高级校准使用。</source>
        <translation>F1–F8 cannot be mapped: the converter keeps them for advanced calibration.</translation>
    </message>
    <message>
        <source>狙击模式：按住“开启狙击模式”框中的按键时，转换器改用鼠标设置右列（狙击模式）的参数，松开后恢复左列。建议设为游戏的瞄准键，例如鼠标右键。</source>
        <translation>Sniper mode: while the key in the &quot;Sniper mode on&quot; box is held, the converter uses the right column of the mouse settings (sniper mode), and the left column again when it is released. Set it to the game&apos;s aim key, for example the right mouse button.</translation>
    </message>
    <message>
        <source>大多数无线键盘和鼠标，以及需要专用驱动的键盘，不能接在转换器上使用；转换器只支持 USB HID 键盘和鼠标。</source>
        <translation>Most wireless keyboards and mice, and keyboards that need their own driver, do not work on the converter; it supports USB HID keyboards and mice only.</translation>
    </message>
    <message>
        <source>按键的名称显示在对应的输入框中。键映射可用“保存”存为 .km 文件，以后用“打开”或“加载”再次编辑。</source>
        <translation>The key&apos;s name is shown in its box. Save a key map as a .km file with &quot;Save&quot;, and edit it again later with &quot;Open&quot; or &quot;Load&quot;.</translation>
    </message>
    <message>
        <source>高级校准与固件更新</source>
        <translation>Advanced calibration and firmware update</translation>
    </message>
    <message>
        <source>高级校准在转换器上进行：F1～F8 由转换器保留，专门用于设备上的高级校准，所以不能映射到手柄按键。</source>
        <translation>Advanced calibration is done on the converter: it keeps F1–F8 for calibration on the device, so they cannot be mapped to controller buttons.</translation>
    </message>
    <message>
        <source>鼠标转右摇杆的参数（盲区、灵敏度、角度修正、转向速度限制）填在左侧表格中：“查看模式”列平时使用，“狙击模式”列在按住狙击键时使用。</source>
        <translation>The settings that turn the mouse into the right stick (dead zone, sensitivity, angle correction, turn speed limit) go in the table on the left: the &quot;Look mode&quot; column is used normally, the &quot;Sniper mode&quot; column while the sniper key is held.</translation>
    </message>
    <message>
        <source>这些参数与键映射一起由“发送到设备”写入转换器；保存键映射时，也一并存入 .km 文件。</source>
        <translation>&quot;Send to device&quot; writes these settings to the converter with the key map; saving the key map stores them in the .km file too.</translation>
    </message>
    <message>
        <source>用 USB 线把转换器连接到电脑，选择文件 → 加载 Bin，再选中固件的 .bin 文件。</source>
        <translation>Connect the converter to the computer with a USB cable, choose File → Load Bin and select the firmware&apos;s .bin file.</translation>
    </message>
    <message>
        <source>传送时窗口下方显示进度条，出现“完成”前请勿拔下转换器。</source>
        <translation>A progress bar shows at the bottom of the window during the transfer; do not unplug the converter before &quot;Done&quot; appears.</translation>
    </message>
    <message>
        <source>选择文件 → 同步（或工具栏的 syn 按钮），读回转换器中保存的两个键映射，分别显示在 SynKeymap1.km 和 SynKeymap2.km 窗口中。</source>
        <translation>Choose File → Sync (or the toolbar&apos;s syn button) to read back the two key maps stored in the converter; they are shown in the windows SynKeymap1.km and SynKeymap2.km.</translation>
    </message>
    <message>
        <source>高级校准</source>
        <translation>Advanced calibration</translation>
    </message>
    <message>
        <source>固件更新</source>
        <translation>Firmware update</translation>
    </message>
    <message>
        <source>同步</source>
        <translation>Sync</translation>
    </message>
    <message>
        <source>盲区 1～5 一起决定鼠标的小幅移动怎样变成右摇杆的偏移：游戏对摇杆中心附近的小偏移没有反应，盲区让转换器越过这段，鼠标一动视角就跟着动。数值越大，起步的偏移越大；太大时视角会在鼠标轻微抖动时乱跳，太小时慢慢移动鼠标没有反应。</source>
        <translation>Dead zones 1–5 together decide how small mouse movements become right-stick deflection: games ignore small deflections near the stick&apos;s centre, and the dead zone makes the converter skip that range so the view moves as soon as the mouse does. Higher values start with a larger deflection; too high and the view jumps when the mouse trembles slightly, too low and slow mouse movements do nothing.</translation>
    </message>
    <message>
        <source>左右移动鼠标时右摇杆偏移的倍数：数值越大，视角左右转得越快。</source>
        <translation>How much the right stick deflects for left-right mouse movement: higher values turn the view left and right faster.</translation>
    </message>
    <message>
        <source>上下移动鼠标时右摇杆偏移的倍数：数值越大，视角上下转得越快。</source>
        <translation>How much the right stick deflects for up-down mouse movement: higher values turn the view up and down faster.</translation>
    </message>
    <message>
        <source>斜向移动鼠标时对方向的修正：让接近水平或竖直的移动保持笔直，数值越大修正越强。</source>
        <translation>Direction correction for diagonal mouse movement: keeps nearly horizontal or vertical movements straight; higher values correct more.</translation>
    </message>
    <message>
        <source>右摇杆偏移的上限，即视角转动的最快速度：127 不加限制，数值越小，快速甩动鼠标时转得越慢。</source>
        <translation>The limit of the right stick&apos;s deflection, that is the fastest the view turns: 127 sets no limit; lower values turn slower when the mouse is flicked fast.</translation>
    </message>
    <message>
        <source>鼠标设置</source>
        <translation>Mouse settings</translation>
    </message>
    <message>
        <source>转换器把鼠标移动变成右摇杆的动作。左列（查看模式）平时使用，右列（狙击模式）在按住“开启狙击模式”框中的按键时使用；两列的项目相同。修改后按“发送到设备”写入转换器，在游戏中试一试，再一次改一点。</source>
        <translation>The converter turns mouse movement into right-stick movement. The left column (look mode) is used normally, the right column (sniper mode) while the key in the &quot;Sniper mode on&quot; box is held; both columns have the same items. After a change, press &quot;Send to device&quot; to write it to the converter, try it in the game, then change a little at a time.</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Setting</translation>
    </message>
    <message>
        <source>范围</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>默认（查看 / 狙击）</source>
        <translation>Default (look / sniper)</translation>
    </message>
    <message>
        <source>作用</source>
        <translation>Effect</translation>
    </message>
    <message>
        <source>建议：先调灵敏度，让视角速度合适；狙击模式的灵敏度通常设得比查看模式低，便于精确瞄准。盲区只在慢慢移动鼠标时视角不动或乱跳时再调，每次改 1～2。超出范围的数值不能保存或发送。</source>
        <translation>Tip: set the sensitivity first, so that the view turns at a good speed; sniper mode&apos;s sensitivity is usually lower than look mode&apos;s, for precise aiming. Change the dead zones only when the view stays still or jumps on slow mouse movements, by 1–2 at a time. Values out of range cannot be saved or sent.</translation>
    </message>
    <message>
        <source>狙击模式的用法见右侧说明第 4 条</source>
        <translation>For sniper mode see item 4 of the notes on the right</translation>
    </message>
    <message>
        <source>Zorvat Converter 3.0 高级校准</source>
        <translation>Zorvat Converter 3.0 advanced calibration</translation>
    </message>
    <message>
        <source>查看模式</source>
        <translation>Look mode</translation>
    </message>
    <message>
        <source>狙击模式</source>
        <translation>Sniper mode</translation>
    </message>
    <message>
        <source>输入框有焦点时，按下的每个键都会映射到该框，Tab、菜单键和快捷键也一样。按 F6 离开输入框，不映射任何按键：焦点移到输入列表（已显示时），否则移到第一个鼠标设置框；按 Shift+F6 回到原来的输入框。</source>
        <translation>While a slot box has the focus, every key pressed is mapped to it, Tab, the menu keys and shortcuts too. Press F6 to leave the box without mapping anything: the focus moves to the inputs table (when it is shown), else to the first mouse setting box; Shift+F6 goes back to the box.</translation>
    </message>
    <message>
        <source>视图 → 输入列表在窗口旁显示 22 个输入及其按键。用方向键选择一行，按 Enter 或 F2 打开按键列表（输入文字筛选，Enter 选定，“（无）”清除，Esc 关闭），按 Delete 清除该行的按键；在列表中按下的键不会被直接映射。撤销和重做对输入列表中的修改同样有效。</source>
        <translation>View → Inputs shows the 22 inputs and their keys beside the window. Choose a row with the arrow keys; Enter or F2 opens the key list (type to filter, Enter picks, “(none)” clears, Esc closes), Delete clears the row’s key. Keys pressed in the table are not mapped directly. Undo and redo work for changes made in the table too.</translation>
    </message>
    <message>
        <source>每个输入框右边缘的小箭头（指针在框上或框有焦点时出现）也会打开按键列表。</source>
        <translation>The small arrow at the right edge of each slot box (shown while the pointer is over the box or the box has the focus) opens the key list too.</translation>
    </message>
    <message>
        <source>键盘操作</source>
        <translation>Working with the keyboard</translation>
    </message>
    <message>
        <source>视图 → 测试键映射在游戏前试用键映射：按住按键或鼠标按键、转动滚轮，它驱动的输入在表单上亮起，状态栏列出这些输入（“测试：L1、叉”）；不会映射任何按键。单击表单、再次选择该菜单项或按 F6 结束测试。</source>
        <translation>View → Test key map tries a key map before a game: hold keys or mouse buttons or turn the wheel, and the inputs they drive light up on the form while the status bar names them (“Test: L1, Cross”); nothing is assigned. Click the form, choose the menu item again or press F6 to end the test.</translation>
    </message>
</context>
<context>
    <name>InputsModel</name>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>无按键</source>
        <translation>no key</translation>
    </message>
    <message>
        <source>输入</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>按键</source>
        <translation>Key</translation>
    </message>
</context>
<context>
    <name>InputsTable</name>
    <message>
        <source>输入列表</source>
        <translation>Inputs</translation>
    </message>
</context>
<context>
    <name>KeyListPopup</name>
    <message>
        <source>按键列表</source>
        <translation>Key list</translation>
    </message>
    <message>
        <source>输入按键名称筛选</source>
        <translation>Type a key name to filter</translation>
    </message>
    <message>
        <source>筛选按键</source>
        <translation>Filter keys</translation>
    </message>
    <message>
        <source>按键</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>（无）</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>键盘</source>
        <translation>Keyboard</translation>
    </message>
    <message>
        <source>鼠标按键</source>
        <translation>Mouse buttons</translation>
    </message>
    <message>
        <source>滚轮</source>
        <translation>Wheel</translation>
    </message>
</context>
<context>
    <name>KeyMapImport</name>
    <message>
        <source>GIMX 配置 (*.xml)</source>
        <translation>GIMX configuration (*.xml)</translation>
    </message>
    <message>
        <source>键映射的 JSON 或 CSV 形式 (*.json *.csv)</source>
        <translation>Key map in JSON or CSV (*.json *.csv)</translation>
    </message>
</context>
<context>
    <name>KeyMapSharing</name>
    <message>
        <source>PNG 图片 (*.png)</source>
        <translation>PNG picture (*.png)</translation>
    </message>
    <message>
        <source>SVG 图片 (*.svg)</source>
        <translation>SVG picture (*.svg)</translation>
    </message>
    <message>
        <source>PDF 文件 (*.pdf)</source>
        <translation>PDF file (*.pdf)</translation>
    </message>
    <message>
        <source>文件名“%1”必须以 .png、.svg 或 .pdf 结尾。</source>
        <translation>The file name &quot;%1&quot; must end in .png, .svg or .pdf.</translation>
    </message>
    <message>
        <source>无法写入文件“%1”。
%2</source>
        <translation>Cannot write the file &quot;%1&quot;.
%2</translation>
    </message>
    <message>
        <source>打印键映射</source>
        <translation>Print the key map</translation>
    </message>
    <message>
        <source>打印预览</source>
        <translation>Print Preview</translation>
    </message>
    <message>
        <source>剪贴板上的文本不是可以粘贴的键映射：
%1</source>
        <translation>The text on the clipboard is not a key map that can be pasted:
%1</translation>
    </message>
    <message>
        <source>粘贴键映射</source>
        <translation>Paste Key Map</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>语言 / Language</source>
        <translation>语言 / Language</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>中文</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>新的语言在下次启动编辑器时生效。</source>
        <translation>The new language takes effect the next time the editor starts.</translation>
    </message>
</context>
<context>
    <name>LockIndicators</name>
    <message>
        <source>开</source>
        <translation>on</translation>
    </message>
    <message>
        <source>关</source>
        <translation>off</translation>
    </message>
</context>
<context>
    <name>MdiTabs</name>
    <message>
        <source>打开的窗口</source>
        <translation>Open windows</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>把文件“%1”（%2 字节）发送到转换器吗？
发送时请不要拔出转换器。</source>
        <translation>Send the file &quot;%1&quot; (%2 bytes) to the converter?
Do not unplug the converter while it is sent.</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>QtPrompter</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>是否保存对“%1”的更改？</source>
        <translation>Save the changes to &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>不保存</source>
        <translation>Don&apos;t Save</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>文件“%1”已被其他程序或窗口修改（在此窗口读取或保存它之后）。
重新载入它（放弃此窗口的更改），还是用此窗口的内容覆盖它？</source>
        <translation>The file “%1” has been changed by another program or window since this window read or saved it.
Reload it (setting this window&apos;s changes aside), or overwrite it with this window&apos;s content?</translation>
    </message>
    <message>
        <source>重新载入</source>
        <translation>Reload</translation>
    </message>
    <message>
        <source>覆盖</source>
        <translation>Overwrite</translation>
    </message>
    <message>
        <source>替换</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>另存为模板</source>
        <translation>Save as Template</translation>
    </message>
    <message>
        <source>模板名称：</source>
        <translation>Template name:</translation>
    </message>
</context>
<context>
    <name>TemplateDialog</name>
    <message>
        <source>从模板新建</source>
        <translation>New from Template</translation>
    </message>
    <message>
        <source>选择新键映射的开始布局(&amp;L)：</source>
        <translation>&amp;Layout to start the new key map from:</translation>
    </message>
    <message>
        <source>（我的）</source>
        <translation> (mine)</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>没有找到模板。</source>
        <translation>No templates were found.</translation>
    </message>
    <message>
        <source>以下模板文件无法使用，没有列出：</source>
        <translation>These template files cannot be used and are not listed:</translation>
    </message>
    <message>
        <source>新建</source>
        <translation>New</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>UserGuideDialog</name>
    <message>
        <source>使用说明</source>
        <translation>User Guide</translation>
    </message>
    <message>
        <source>查找(&amp;F)：</source>
        <translation>&amp;Find:</translation>
    </message>
    <message>
        <source>上一个</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>下一个</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>找不到</source>
        <translation>Not found</translation>
    </message>
</context>
<context>
    <name>WindowsDialog</name>
    <message>
        <source>窗口</source>
        <translation>Windows</translation>
    </message>
    <message>
        <source>打开的窗口</source>
        <translation>Open windows</translation>
    </message>
    <message>
        <source>激活(&amp;A)</source>
        <translation>&amp;Activate</translation>
    </message>
    <message>
        <source>关闭窗口(&amp;C)</source>
        <translation>&amp;Close Window</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>zorvat::AboutDialog</name>
    <message>
        <source>Zorvatkey 键映射编辑器 </source>
        <translation>Zorvatkey key map editor </translation>
    </message>
    <message>
        <source>关于 Zorvat 3.0</source>
        <translation>About Zorvat 3.0</translation>
    </message>
    <message>
        <source>Zorvatkey 图标</source>
        <translation>Zorvatkey icon</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>特别感谢：</source>
        <translation>Special thanks:</translation>
    </message>
    <message>
        <source>新界面：Zorvat Key Map Editor 开发组</source>
        <translation>New interface: the Zorvat Key Map Editor team</translation>
    </message>
    <message>
        <source>“PlayStation” 和 “PS3” 是 Sony Interactive Entertainment Inc. 的注册商标。</source>
        <translation>“PlayStation” and “PS3” are registered trademarks of Sony Interactive Entertainment Inc.</translation>
    </message>
    <message>
        <source>本产品并非由 Sony Interactive Entertainment 制造、赞助、授权或发行。</source>
        <translation>This product is not made, sponsored, licensed or published by Sony Interactive Entertainment.</translation>
    </message>
</context>
<context>
    <name>zorvat::Application</name>
    <message>
        <source>文件“%1”已不存在，已从最近的文件中移除。</source>
        <translation>The file &quot;%1&quot; no longer exists and was removed from the recent files.</translation>
    </message>
    <message>
        <source>Zorvat 文件 (*.km *.cb)</source>
        <translation>Zorvat files (*.km *.cb)</translation>
    </message>
    <message>
        <source>这不是 Zorvatkey 文件</source>
        <translation>This is not a Zorvatkey file</translation>
    </message>
    <message>
        <source>Zorvat 文件 (*.bin)</source>
        <translation>Zorvat files (*.bin)</translation>
    </message>
    <message>
        <source>所有文件 (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>同步完成：已读出转换器的两个键映射</source>
        <translation>Sync done: both key maps read from the converter</translation>
    </message>
    <message>
        <source>同步完成：已读出转换器的两个键映射（%1）</source>
        <translation>Sync done: both key maps read from the converter (%1)</translation>
    </message>
    <message>
        <source>无法使用模板“%1”。
%2</source>
        <translation>Cannot use the template &quot;%1&quot;.
%2</translation>
    </message>
    <message>
        <source>已经有名为“%1”的模板。要替换它吗？</source>
        <translation>A template named &quot;%1&quot; exists already. Replace it?</translation>
    </message>
    <message>
        <source>无法保存模板“%1”。
%2</source>
        <translation>Cannot save the template &quot;%1&quot;.
%2</translation>
    </message>
    <message>
        <source>已另存为模板：%1</source>
        <translation>Saved as template: %1</translation>
    </message>
    <message>
        <source>无法导入“%1”：
%2</source>
        <translation>Cannot import “%1”:
%2</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>已导入“%1”。以下设置无法带入键映射：
%2</source>
        <translation>Imported “%1”. These settings could not be carried into the key map:
%2</translation>
    </message>
</context>
<context>
    <name>zorvat::DeviceSession</name>
    <message>
        <source>正在同步…</source>
        <translation>Syncing…</translation>
    </message>
</context>
<context>
    <name>zorvat::DiagnosisDialog</name>
    <message>
        <source>转换器诊断</source>
        <translation>Converter Diagnosis</translation>
    </message>
    <message>
        <source>安装 udev 规则</source>
        <translation>Install udev Rule</translation>
    </message>
    <message>
        <source>再检查一次</source>
        <translation>Check Again</translation>
    </message>
    <message>
        <source>正在检查转换器……</source>
        <translation>Checking the converter…</translation>
    </message>
    <message>
        <source>正在安装 udev 规则……</source>
        <translation>Installing the udev rule…</translation>
    </message>
    <message>
        <source>udev 规则没有安装：%1</source>
        <translation>The udev rule was not installed: %1</translation>
    </message>
    <message>
        <source>没有找到 pkexec；请在终端里运行 sudo zorvatctl install-udev-rule</source>
        <translation>pkexec was not found; run sudo zorvatctl install-udev-rule in a terminal</translation>
    </message>
    <message>
        <source>没有找到 zorvatctl</source>
        <translation>zorvatctl was not found</translation>
    </message>
    <message>
        <source>没有通过的检查：%1</source>
        <translation>Failing check: %1</translation>
    </message>
    <message>
        <source>单击查看转换器诊断。</source>
        <translation>Click for the converter diagnosis.</translation>
    </message>
    <message>
        <source>pkexec 在 %1 分钟内没有结束</source>
        <translation>pkexec did not finish within %1 minutes</translation>
    </message>
    <message>
        <source>转换器存储：%1</source>
        <translation>Converter memories: %1</translation>
    </message>
</context>
<context>
    <name>zorvat::KeyMapDocument</name>
    <message>
        <source>分配按键</source>
        <translation>Assign key</translation>
    </message>
    <message>
        <source>清除输入框</source>
        <translation>Clear box</translation>
    </message>
    <message>
        <source>编辑鼠标设置</source>
        <translation>Edit mouse settings</translation>
    </message>
    <message>
        <source>文件不存在。</source>
        <translation>The file does not exist.</translation>
    </message>
    <message>
        <source>无法打开文件“%1”。
%2</source>
        <translation>Cannot open the file &quot;%1&quot;.
%2</translation>
    </message>
    <message>
        <source>同步</source>
        <translation>Sync</translation>
    </message>
    <message>
        <source>无法保存键映射文件“%1”。
%2</source>
        <translation>Cannot save the key map file &quot;%1&quot;.
%2</translation>
    </message>
    <message>
        <source>无法读取文件“%1”。
%2</source>
        <translation>Cannot read the file &quot;%1&quot;.
%2</translation>
    </message>
    <message>
        <source>加载</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>KeyMap 文件 (*.km)</source>
        <translation>KeyMap files (*.km)</translation>
    </message>
    <message>
        <source>所有文件 (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>也用于：%1</source>
        <translation>Also used by: %1</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>已保存：%1</source>
        <translation>Saved: %1</translation>
    </message>
    <message>
        <source>重新载入</source>
        <translation>Reload</translation>
    </message>
    <message>
        <source>“%1”已在另一个窗口中打开。
用此窗口的键映射替换那个窗口的内容并保存（在那个窗口中可以撤销），然后关闭此窗口吗？</source>
        <translation>“%1” is open in another window.
Replace that window&apos;s content with this window&apos;s key map and save it (it can be undone in that window), then close this window?</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>“%1”已在另一个窗口中打开。
在那个窗口中重新读取该文件（在那个窗口中可以撤销），然后关闭此窗口吗？</source>
        <translation>“%1” is open in another window.
Read the file again in that window (it can be undone there), then close this window?</translation>
    </message>
</context>
<context>
    <name>zorvat::KeyMapForm</name>
    <message>
        <source>调整范围    盲区：(1-100)； 灵敏度：(1-30)； 角度修正：(1-20)； 转向速度限制：(1-127)</source>
        <translation>Ranges  Dead zone: 1-100; Sensitivity: 1-30; Angle: 1-20; Turn speed: 1-127</translation>
    </message>
    <message>
        <source>从列表选择按键…</source>
        <translation>Choose a key from the list…</translation>
    </message>
    <message>
        <source>F1~F8 预留给高级校准</source>
        <translation>F1–F8 are kept for advanced calibration</translation>
    </message>
    <message>
        <source>键映射</source>
        <translation>Key map</translation>
    </message>
    <message>
        <source>发送到设备</source>
        <translation>Send to device</translation>
    </message>
    <message>
        <source>开启狙击模式</source>
        <translation>Sniper mode on</translation>
    </message>
    <message>
        <source>查看模式</source>
        <translation>Look mode</translation>
    </message>
    <message>
        <source>狙击模式</source>
        <translation>Sniper mode</translation>
    </message>
    <message>
        <source>%1：从列表选择按键…</source>
        <translation>%1: choose a key from the list…</translation>
    </message>
    <message>
        <source>%1 %2，%3 到 %4</source>
        <translation>%1 %2, %3 to %4</translation>
    </message>
    <message>
        <source>无按键</source>
        <translation>no key</translation>
    </message>
    <message>
        <source>按 Enter 或单击后按下要映射的按键；F6 离开</source>
        <translation>Press Enter or click, then press the key to map; F6 leaves</translation>
    </message>
    <message>
        <source>。</source>
        <translation>. </translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>；</source>
        <translation>; </translation>
    </message>
    <message>
        <source>下一个：%1</source>
        <translation>Next: %1</translation>
    </message>
    <message>
        <source>依次录制完成</source>
        <translation>Recording in turn done</translation>
    </message>
</context>
<context>
    <name>zorvat::KeyMapWindow</name>
    <message>
        <source>输入列表</source>
        <translation>Inputs</translation>
    </message>
</context>
<context>
    <name>zorvat::KeyTestMode</name>
    <message>
        <source>测试：（无）</source>
        <translation>Test: (none)</translation>
    </message>
    <message>
        <source>测试：%1</source>
        <translation>Test: %1</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>测试模式：F6 离开</source>
        <translation>Test mode: F6 leaves</translation>
    </message>
    <message>
        <source>测试键映射：按下按键、鼠标按键或转动滚轮，听它驱动哪些输入；F6 离开</source>
        <translation>Test key map: press a key or mouse button or turn the wheel to hear which inputs it drives; F6 leaves</translation>
    </message>
</context>
<context>
    <name>zorvat::MainWindow</name>
    <message>
        <source>最近的文件</source>
        <translation>Recent Files</translation>
    </message>
    <message>
        <source>编辑(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>窗口(&amp;W)...</source>
        <translation>&amp;Windows...</translation>
    </message>
    <message>
        <source>自定义...</source>
        <translation>Customize...</translation>
    </message>
    <message>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>标准</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>视图(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>按下要映射的按键、鼠标按键或滚轮；F6 离开</source>
        <translation>Press the key, mouse button or wheel to map; F6 leaves</translation>
    </message>
    <message>
        <source>设备(&amp;D)</source>
        <translation>&amp;Device</translation>
    </message>
    <message>
        <source>按 Enter 录制按键；Tab 到下一个输入</source>
        <translation>Press Enter to record a key; Tab to the next input</translation>
    </message>
    <message>
        <source>%1（F7 跳过，F6 停止）</source>
        <translation>%1 (F7 skips, F6 stops)</translation>
    </message>
</context>
<context>
    <name>zorvat::MemoryChoiceDialog</name>
    <message>
        <source>写入后校验</source>
        <translation>Verify after writing</translation>
    </message>
    <message>
        <source>写入后从转换器读回键映射，并与发送的比较</source>
        <translation>Read the key map back from the converter after writing and compare it with what was sent</translation>
    </message>
    <message>
        <source>键映射选择</source>
        <translation>Key map choice</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>写入键映射 %1</source>
        <translation>Write key map %1</translation>
    </message>
</context>
</TS>
