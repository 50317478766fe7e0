<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>TQAutoHideMeshSection</name>
    <message>
        <source>Auto Hide Mesh</source>
        <translation>自动隐藏网格</translation>
    </message>
    <message>
        <source>Hide Groups</source>
        <translation>隐藏组</translation>
    </message>
    <message>
        <source>Default groups</source>
        <translation>默认组</translation>
    </message>
    <message>
        <source>Lists the default groups of the loaded file for the chosen body part.</source>
        <translation>列出已加载文件中所选身体部位的默认组。</translation>
    </message>
    <message>
        <source>List the default groups of the loaded file, filtered by category (arrow keys switch the mode)</source>
        <translation>列出已加载文件的默认组，按类别筛选（方向键切换模式）</translation>
    </message>
    <message>
        <source>Custom groups</source>
        <translation>自定义组</translation>
    </message>
    <message>
        <source>Lists the avatar&apos;s own groups; these can be created, renamed and deleted.</source>
        <translation>列出角色自己的组；可以新建、重命名和删除这些组。</translation>
    </message>
    <message>
        <source>List the avatar&apos;s own groups, which can be created, renamed and deleted (arrow keys switch the mode)</source>
        <translation>列出角色自己的组，可新建、重命名和删除（方向键切换模式）</translation>
    </message>
    <message>
        <source>Category:</source>
        <translation>类别：</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>类别</translation>
    </message>
    <message>
        <source>The body part whose default groups are listed.</source>
        <translation>列出其默认组的身体部位。</translation>
    </message>
    <message>
        <source>Body part whose default groups are listed</source>
        <translation>列出其默认组的身体部位</translation>
    </message>
    <message>
        <source>Show only the groups whose name contains this text, on both tabs (Ctrl+F; Escape clears)</source>
        <translation>在两个选项卡上只显示名称包含此文本的组（Ctrl+F；按 Esc 键清除）</translation>
    </message>
    <message>
        <source>Filter groups</source>
        <translation>筛选组</translation>
    </message>
    <message>
        <source>Shows only the groups whose name contains the typed text, letter case ignored. Ctrl+F anywhere in the panel comes here; Escape clears it.</source>
        <translation>只显示名称包含所输入文本的组，不区分大小写。在面板任意位置按 Ctrl+F 可跳到此处；按 Esc 键清除。</translation>
    </message>
    <message>
        <source>Filter groups (Ctrl+F)</source>
        <translation>筛选组 (Ctrl+F)</translation>
    </message>
    <message>
        <source>Groups shown of the groups listed</source>
        <translation>已列出的组中显示的组数</translation>
    </message>
    <message>
        <source>Groups shown</source>
        <translation>显示的组</translation>
    </message>
    <message>
        <source>How many groups of the current list the filter shows, of how many the list holds.</source>
        <translation>筛选器显示了当前列表中的多少个组，以及列表共有多少个组。</translation>
    </message>
    <message>
        <source>0 of 0</source>
        <translation>0 / 0</translation>
    </message>
    <message>
        <source>General groups and their semi forms</source>
        <translation>常规组及其 Semi 形式</translation>
    </message>
    <message>
        <source>Group tabs</source>
        <translation>组选项卡</translation>
    </message>
    <message>
        <source>The General tab lists whole groups, the Semi tab their semi forms.</source>
        <translation>“常规”选项卡列出完整的组，“Semi”选项卡列出它们的 Semi 形式。</translation>
    </message>
    <message>
        <source>General</source>
        <translation>常规</translation>
    </message>
    <message>
        <source>General groups: click or use the arrow keys to show one; F2 or a double-click renames, Delete deletes, Insert creates, Ctrl+Return assigns</source>
        <translation>常规组：单击或用方向键显示一个组；按 F2 或双击重命名，按 Delete 键删除，按 Insert 键新建，按 Ctrl+Enter 指定</translation>
    </message>
    <message>
        <source>General groups</source>
        <translation>常规组</translation>
    </message>
    <message>
        <source>The groups of the General tab. The current row is shown in the viewport; F2 or a double-click renames it, Delete deletes it, Insert creates a new group.</source>
        <translation>“常规”选项卡中的组。当前行显示在视口中；按 F2 或双击将其重命名，按 Delete 键将其删除，按 Insert 键新建组。</translation>
    </message>
    <message>
        <source>Semi</source>
        <translation>Semi</translation>
    </message>
    <message>
        <source>Semi groups: click or use the arrow keys to show one; F2 or a double-click renames, Delete deletes, Insert creates, Ctrl+Return assigns</source>
        <translation>Semi 组：单击或用方向键显示一个组；按 F2 或双击重命名，按 Delete 键删除，按 Insert 键新建，按 Ctrl+Enter 指定</translation>
    </message>
    <message>
        <source>Semi groups</source>
        <translation>Semi 组</translation>
    </message>
    <message>
        <source>The groups of the Semi tab. The current row is shown in the viewport; F2 or a double-click renames it, Delete deletes it, Insert creates a new group.</source>
        <translation>“Semi”选项卡中的组。当前行显示在视口中；按 F2 或双击将其重命名，按 Delete 键将其删除，按 Insert 键新建组。</translation>
    </message>
    <message>
        <source>New group</source>
        <translation>新建组</translation>
    </message>
    <message>
        <source>Creates a custom group under a fresh name and opens it for naming.</source>
        <translation>以新名称创建自定义组并打开以便命名。</translation>
    </message>
    <message>
        <source>Create a new group and name it (Insert in the list)</source>
        <translation>新建一个组并为其命名（在列表中按 Insert 键）</translation>
    </message>
    <message>
        <source>New</source>
        <translation>新建</translation>
    </message>
    <message>
        <source>Rename group</source>
        <translation>重命名组</translation>
    </message>
    <message>
        <source>Opens the selected custom group for renaming.</source>
        <translation>打开所选的自定义组以重命名。</translation>
    </message>
    <message>
        <source>Rename the selected group (F2 or a double-click in the list)</source>
        <translation>重命名所选组（在列表中按 F2 或双击）</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>重命名</translation>
    </message>
    <message>
        <source>Delete group</source>
        <translation>删除组</translation>
    </message>
    <message>
        <source>Removes the selected group from the avatar.</source>
        <translation>从角色中移除所选组。</translation>
    </message>
    <message>
        <source>Delete the selected group (Delete in the list)</source>
        <translation>删除所选组（在列表中按 Delete 键）</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Assign group</source>
        <translation>指定组</translation>
    </message>
    <message>
        <source>Hands the elements picked in the viewport to the selected group.</source>
        <translation>将视口中拾取的元素交给所选组。</translation>
    </message>
    <message>
        <source>Assign the picked elements to the selected group (Ctrl+Return in the list, Space on the button)</source>
        <translation>将拾取的元素指定给所选组（在列表中按 Ctrl+Enter，在按钮上按空格键）</translation>
    </message>
    <message>
        <source>Assign</source>
        <translation>指定</translation>
    </message>
    <message>
        <source>Display groups</source>
        <translation>显示组</translation>
    </message>
    <message>
        <source>Makes the host display the avatar&apos;s hide groups.</source>
        <translation>让宿主程序显示角色的隐藏组。</translation>
    </message>
    <message>
        <source>Display the hide groups on the avatar (Space on the button)</source>
        <translation>在角色上显示隐藏组（在按钮上按空格键）</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>显示</translation>
    </message>
    <message>
        <source>Auto hide mesh</source>
        <translation>自动隐藏网格</translation>
    </message>
    <message>
        <source>Enters or leaves the hide-mesh edit mode. Shown pressed while the edit mode is on.</source>
        <translation>进入或退出隐藏网格编辑模式。编辑模式开启时显示为按下状态。</translation>
    </message>
    <message>
        <source>Enter or leave the hide-mesh edit mode; pressed while the mode is on (Space on the button)</source>
        <translation>进入或退出隐藏网格编辑模式；模式开启时保持按下（在按钮上按空格键）</translation>
    </message>
    <message>
        <source>Expand</source>
        <translation>展开</translation>
    </message>
    <message>
        <source>Has no function.</source>
        <translation>无功能。</translation>
    </message>
    <message>
        <source>Selection tools</source>
        <translation>选择工具</translation>
    </message>
    <message>
        <source>Act on the elements picked in the viewport.</source>
        <translation>作用于视口中拾取的元素。</translation>
    </message>
    <message>
        <source>Grow</source>
        <translation>扩大</translation>
    </message>
    <message>
        <source>Grows the elements picked in the viewport.</source>
        <translation>扩大视口中拾取元素的选区。</translation>
    </message>
    <message>
        <source>Grow the picked elements (Space on the button)</source>
        <translation>扩大拾取元素的选区（在按钮上按空格键）</translation>
    </message>
    <message>
        <source>Shrink</source>
        <translation>收缩</translation>
    </message>
    <message>
        <source>Shrinks the elements picked in the viewport.</source>
        <translation>收缩视口中拾取元素的选区。</translation>
    </message>
    <message>
        <source>Shrink the picked elements (Space on the button)</source>
        <translation>收缩拾取元素的选区（在按钮上按空格键）</translation>
    </message>
    <message>
        <source>Mirror</source>
        <translation>镜像</translation>
    </message>
    <message>
        <source>Mirrors the elements picked in the viewport.</source>
        <translation>镜像视口中拾取的元素。</translation>
    </message>
    <message>
        <source>Mirror the picked elements (Space on the button)</source>
        <translation>镜像拾取的元素（在按钮上按空格键）</translation>
    </message>
    <message>
        <source>Select not conform</source>
        <translation>选择不贴合项</translation>
    </message>
    <message>
        <source>Picks the elements of the avatar&apos;s first mesh that do not conform.</source>
        <translation>拾取角色第一个网格中不贴合的元素。</translation>
    </message>
    <message>
        <source>Pick the elements of the avatar&apos;s first mesh that do not conform (Space on the button)</source>
        <translation>拾取角色第一个网格中不贴合的元素（在按钮上按空格键）</translation>
    </message>
    <message>
        <source>Select Not Conform</source>
        <translation>选择不贴合项</translation>
    </message>
    <message>
        <source>Tolerance:</source>
        <translation>容差：</translation>
    </message>
    <message>
        <source>Tolerance</source>
        <translation>容差</translation>
    </message>
    <message>
        <source>The tolerance of the hide-mesh edit mode.</source>
        <translation>隐藏网格编辑模式的容差。</translation>
    </message>
    <message>
        <source>Tolerance of the hide-mesh edit mode</source>
        <translation>隐藏网格编辑模式的容差</translation>
    </message>
    <message>
        <source>Avatar colour</source>
        <translation>角色颜色</translation>
    </message>
    <message>
        <source>The overlay colour of the avatar in the edit mode.</source>
        <translation>编辑模式中角色的叠加颜色。</translation>
    </message>
    <message>
        <source>Overlay colour of the avatar (Space opens the colour dialog)</source>
        <translation>角色的叠加颜色（按空格键打开颜色对话框）</translation>
    </message>
    <message>
        <source>Cloth colour</source>
        <translation>服装颜色</translation>
    </message>
    <message>
        <source>The overlay colour of the cloth in the edit mode.</source>
        <translation>编辑模式中服装的叠加颜色。</translation>
    </message>
    <message>
        <source>Overlay colour of the cloth (Space opens the colour dialog)</source>
        <translation>服装的叠加颜色（按空格键打开颜色对话框）</translation>
    </message>
    <message>
        <source>Cull back faces</source>
        <translation>背面剔除</translation>
    </message>
    <message>
        <source>Hides the faces turned away from the camera while editing.</source>
        <translation>编辑时隐藏背对摄像机的面。</translation>
    </message>
    <message>
        <source>Hide the faces turned away from the camera while editing (Space switches)</source>
        <translation>编辑时隐藏背对摄像机的面（按空格键切换）</translation>
    </message>
    <message>
        <source>Saved as %1: the underscore is not kept, and nothing after _Semi is kept</source>
        <translation>已保存为 %1：下划线不会保留，_Semi 之后的内容也不会保留</translation>
    </message>
    <message>
        <source>Saved as %1: the underscore is not kept, and names with _Semi belong on the Semi tab</source>
        <translation>已保存为 %1：下划线不会保留，含 _Semi 的名称应放在 Semi 选项卡中</translation>
    </message>
    <message>
        <source>Saved as %1: the underscore is not kept</source>
        <translation>已保存为 %1：下划线不会保留</translation>
    </message>
    <message>
        <source>Saved as %1: nothing after _Semi is kept</source>
        <translation>已保存为 %1：_Semi 之后的内容不会保留</translation>
    </message>
    <message>
        <source>Saved as %1: names with _Semi belong on the Semi tab</source>
        <translation>已保存为 %1：含 _Semi 的名称应放在 Semi 选项卡中</translation>
    </message>
    <message>
        <source>Not renamed: a name needs more than underscores and _Semi</source>
        <comment>hint at a renamed row</comment>
        <translation>未重命名：名称不能只有下划线和 _Semi</translation>
    </message>
    <message>
        <source>A group named %1 already exists</source>
        <comment>hint at a renamed row</comment>
        <translation>已存在名为 %1 的组</translation>
    </message>
    <message>
        <source>Press Auto Hide Mesh to edit the hide groups</source>
        <comment>placeholder of an empty group list</comment>
        <translation>按“自动隐藏网格”以编辑隐藏组</translation>
    </message>
    <message>
        <source>No groups: New creates one</source>
        <comment>placeholder of an empty group list</comment>
        <translation>没有组：按“新建”创建一个</translation>
    </message>
    <message>
        <source>No default groups in this file</source>
        <comment>placeholder of an empty group list</comment>
        <translation>此文件中没有默认组</translation>
    </message>
    <message>
        <source>No default groups of this category</source>
        <comment>placeholder of an empty group list</comment>
        <translation>此类别中没有默认组</translation>
    </message>
    <message>
        <source>Shown because it is the current group</source>
        <comment>tooltip of a row that the filter leaves out</comment>
        <translation>因是当前组而显示</translation>
    </message>
    <message>
        <source>Held by the avatar</source>
        <comment>accessible description of a group row</comment>
        <translation>角色拥有此组</translation>
    </message>
    <message>
        <source>Not held by the avatar</source>
        <comment>accessible description of a group row</comment>
        <translation>角色没有此组</translation>
    </message>
    <message>
        <source>%1, %2 of %3</source>
        <comment>accessible name of one of the rows of one name</comment>
        <translation>%1，第 %2 个，共 %3 个</translation>
    </message>
    <message>
        <source>%1 of %2, and the current group</source>
        <comment>filter count: groups matching the filter of groups listed</comment>
        <translation>%1 / %2，另加当前组</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <comment>filter count: groups matching the filter of groups listed</comment>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source>%1 of %2 groups shown, and the current group</source>
        <comment>filter count as a screen reader says it</comment>
        <translation>显示 %1 / %2 个组，另加当前组</translation>
    </message>
    <message>
        <source>%1 of %2 groups shown</source>
        <comment>filter count as a screen reader says it</comment>
        <translation>显示 %1 / %2 个组</translation>
    </message>
</context>
</TS>
