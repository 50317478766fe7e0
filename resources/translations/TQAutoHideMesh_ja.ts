<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>TQAutoHideMeshSection</name>
    <message>
        <source>Auto Hide Mesh</source>
        <translation>メッシュ自動非表示</translation>
    </message>
    <message>
        <source>Hide Groups</source>
        <translation>非表示グループ</translation>
    </message>
    <message>
        <source>Default groups</source>
        <translation>デフォルト グループ</translation>
    </message>
    <message>
        <source>Lists the default groups of the loaded file for the chosen body part.</source>
        <translation>読み込んだファイルのデフォルト グループを、選択した体の部位について一覧表示します。</translation>
    </message>
    <message>
        <source>List the default groups of the loaded file, filtered by category (arrow keys switch the mode)</source>
        <translation>読み込んだファイルのデフォルト グループをカテゴリで絞り込んで一覧表示 (矢印キーでモードを切り替え)</translation>
    </message>
    <message>
        <source>Custom groups</source>
        <translation>カスタム グループ</translation>
    </message>
    <message>
        <source>Lists the avatar&apos;s own groups; these can be created, renamed and deleted.</source>
        <translation>アバター独自のグループを一覧表示します。作成、名前の変更、削除ができます。</translation>
    </message>
    <message>
        <source>List the avatar&apos;s own groups, which can be created, renamed and deleted (arrow keys switch the mode)</source>
        <translation>アバター独自のグループを一覧表示。作成、名前の変更、削除ができます (矢印キーでモードを切り替え)</translation>
    </message>
    <message>
        <source>Category:</source>
        <translation>カテゴリ:</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>カテゴリ</translation>
    </message>
    <message>
        <source>The body part whose default groups are listed.</source>
        <translation>デフォルト グループを一覧表示する体の部位です。</translation>
    </message>
    <message>
        <source>Body part whose default groups are listed</source>
        <translation>デフォルト グループを一覧表示する体の部位</translation>
    </message>
    <message>
        <source>Show only the groups whose name contains this text, on both tabs (Ctrl+F; Escape clears)</source>
        <translation>名前にこのテキストを含むグループだけを両方のタブに表示 (Ctrl+F、Esc キーでクリア)</translation>
    </message>
    <message>
        <source>Filter groups</source>
        <translation>グループを絞り込む</translation>
    </message>
    <message>
        <source>Shows only the groups whose name contains the typed text, letter case ignored. Ctrl+F anywhere in the panel comes here; Escape clears it.</source>
        <translation>名前に入力したテキストを含むグループだけを表示します (大文字と小文字は区別しません)。パネルのどこでも Ctrl+F でここに移動し、Esc キーでクリアします。</translation>
    </message>
    <message>
        <source>Filter groups (Ctrl+F)</source>
        <translation>グループを絞り込む (Ctrl+F)</translation>
    </message>
    <message>
        <source>Groups shown of the groups listed</source>
        <translation>一覧のグループのうち表示中のグループ数</translation>
    </message>
    <message>
        <source>Groups shown</source>
        <translation>表示中のグループ</translation>
    </message>
    <message>
        <source>How many groups of the current list the filter shows, of how many the list holds.</source>
        <translation>現在の一覧にあるグループのうち、フィルターで表示されているグループの数です。</translation>
    </message>
    <message>
        <source>0 of 0</source>
        <translation>0 / 0</translation>
    </message>
    <message>
        <source>General groups and their semi forms</source>
        <translation>一般グループとその Semi 版</translation>
    </message>
    <message>
        <source>Group tabs</source>
        <translation>グループ タブ</translation>
    </message>
    <message>
        <source>The General tab lists whole groups, the Semi tab their semi forms.</source>
        <translation>「一般」タブには通常のグループ、「Semi」タブにはその Semi 版が一覧表示されます。</translation>
    </message>
    <message>
        <source>General</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>General groups: click or use the arrow keys to show one; F2 or a double-click renames, Delete deletes, Insert creates, Ctrl+Return assigns</source>
        <translation>一般グループ: クリックまたは矢印キーで表示。F2 キーかダブルクリックで名前の変更、Delete キーで削除、Insert キーで作成、Ctrl+Enter で割り当て</translation>
    </message>
    <message>
        <source>General groups</source>
        <translation>一般グループ</translation>
    </message>
    <message>
        <source>The groups of the General tab. The current row is shown in the viewport; F2 or a double-click renames it, Delete deletes it, Insert creates a new group.</source>
        <translation>「一般」タブのグループです。現在の行はビューポートに表示されます。F2 キーかダブルクリックで名前を変更、Delete キーで削除、Insert キーで新しいグループを作成します。</translation>
    </message>
    <message>
        <source>Semi</source>
        <translation>Semi</translation>
    </message>
    <message>
        <source>Semi groups: click or use the arrow keys to show one; F2 or a double-click renames, Delete deletes, Insert creates, Ctrl+Return assigns</source>
        <translation>Semi グループ: クリックまたは矢印キーで表示。F2 キーかダブルクリックで名前の変更、Delete キーで削除、Insert キーで作成、Ctrl+Enter で割り当て</translation>
    </message>
    <message>
        <source>Semi groups</source>
        <translation>Semi グループ</translation>
    </message>
    <message>
        <source>The groups of the Semi tab. The current row is shown in the viewport; F2 or a double-click renames it, Delete deletes it, Insert creates a new group.</source>
        <translation>「Semi」タブのグループです。現在の行はビューポートに表示されます。F2 キーかダブルクリックで名前を変更、Delete キーで削除、Insert キーで新しいグループを作成します。</translation>
    </message>
    <message>
        <source>New group</source>
        <translation>新規グループ</translation>
    </message>
    <message>
        <source>Creates a custom group under a fresh name and opens it for naming.</source>
        <translation>新しい名前でカスタム グループを作成し、名前を入力できるように開きます。</translation>
    </message>
    <message>
        <source>Create a new group and name it (Insert in the list)</source>
        <translation>新しいグループを作成して名前を付ける (一覧で Insert キー)</translation>
    </message>
    <message>
        <source>New</source>
        <translation>新規</translation>
    </message>
    <message>
        <source>Rename group</source>
        <translation>グループ名の変更</translation>
    </message>
    <message>
        <source>Opens the selected custom group for renaming.</source>
        <translation>選択したカスタム グループの名前を変更できるように開きます。</translation>
    </message>
    <message>
        <source>Rename the selected group (F2 or a double-click in the list)</source>
        <translation>選択したグループの名前を変更 (一覧で F2 キーまたはダブルクリック)</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>名前の変更</translation>
    </message>
    <message>
        <source>Delete group</source>
        <translation>グループの削除</translation>
    </message>
    <message>
        <source>Removes the selected group from the avatar.</source>
        <translation>選択したグループをアバターから削除します。</translation>
    </message>
    <message>
        <source>Delete the selected group (Delete in the list)</source>
        <translation>選択したグループを削除 (一覧で Delete キー)</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Assign group</source>
        <translation>グループに割り当て</translation>
    </message>
    <message>
        <source>Hands the elements picked in the viewport to the selected group.</source>
        <translation>ビューポートで選択した要素を、選択したグループに渡します。</translation>
    </message>
    <message>
        <source>Assign the picked elements to the selected group (Ctrl+Return in the list, Space on the button)</source>
        <translation>選択した要素を選択したグループに割り当て (一覧で Ctrl+Enter、ボタン上でスペース キー)</translation>
    </message>
    <message>
        <source>Assign</source>
        <translation>割り当て</translation>
    </message>
    <message>
        <source>Display groups</source>
        <translation>グループを表示</translation>
    </message>
    <message>
        <source>Makes the host display the avatar&apos;s hide groups.</source>
        <translation>アバターの非表示グループをホストに表示させます。</translation>
    </message>
    <message>
        <source>Display the hide groups on the avatar (Space on the button)</source>
        <translation>アバターに非表示グループを表示 (ボタン上でスペース キー)</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Auto hide mesh</source>
        <translation>メッシュ自動非表示</translation>
    </message>
    <message>
        <source>Enters or leaves the hide-mesh edit mode. Shown pressed while the edit mode is on.</source>
        <translation>メッシュ非表示の編集モードを開始または終了します。編集モード中は押された状態で表示されます。</translation>
    </message>
    <message>
        <source>Enter or leave the hide-mesh edit mode; pressed while the mode is on (Space on the button)</source>
        <translation>メッシュ非表示の編集モードを開始または終了。モード中は押された状態 (ボタン上でスペース キー)</translation>
    </message>
    <message>
        <source>Expand</source>
        <translation>展開</translation>
    </message>
    <message>
        <source>Has no function.</source>
        <translation>機能はありません。</translation>
    </message>
    <message>
        <source>Selection tools</source>
        <translation>選択ツール</translation>
    </message>
    <message>
        <source>Act on the elements picked in the viewport.</source>
        <translation>ビューポートで選択した要素に作用します。</translation>
    </message>
    <message>
        <source>Grow</source>
        <translation>拡大</translation>
    </message>
    <message>
        <source>Grows the elements picked in the viewport.</source>
        <translation>ビューポートで選択した要素の選択範囲を拡大します。</translation>
    </message>
    <message>
        <source>Grow the picked elements (Space on the button)</source>
        <translation>選択した要素の選択範囲を拡大 (ボタン上でスペース キー)</translation>
    </message>
    <message>
        <source>Shrink</source>
        <translation>縮小</translation>
    </message>
    <message>
        <source>Shrinks the elements picked in the viewport.</source>
        <translation>ビューポートで選択した要素の選択範囲を縮小します。</translation>
    </message>
    <message>
        <source>Shrink the picked elements (Space on the button)</source>
        <translation>選択した要素の選択範囲を縮小 (ボタン上でスペース キー)</translation>
    </message>
    <message>
        <source>Mirror</source>
        <translation>ミラー</translation>
    </message>
    <message>
        <source>Mirrors the elements picked in the viewport.</source>
        <translation>ビューポートで選択した要素をミラーします。</translation>
    </message>
    <message>
        <source>Mirror the picked elements (Space on the button)</source>
        <translation>選択した要素をミラー (ボタン上でスペース キー)</translation>
    </message>
    <message>
        <source>Select not conform</source>
        <translation>非適合を選択</translation>
    </message>
    <message>
        <source>Picks the elements of the avatar&apos;s first mesh that do not conform.</source>
        <translation>アバターの最初のメッシュで適合しない要素を選択します。</translation>
    </message>
    <message>
        <source>Pick the elements of the avatar&apos;s first mesh that do not conform (Space on the button)</source>
        <translation>アバターの最初のメッシュで適合しない要素を選択 (ボタン上でスペース キー)</translation>
    </message>
    <message>
        <source>Select Not Conform</source>
        <translation>非適合を選択</translation>
    </message>
    <message>
        <source>Tolerance:</source>
        <translation>許容値:</translation>
    </message>
    <message>
        <source>Tolerance</source>
        <translation>許容値</translation>
    </message>
    <message>
        <source>The tolerance of the hide-mesh edit mode.</source>
        <translation>メッシュ非表示の編集モードの許容値です。</translation>
    </message>
    <message>
        <source>Tolerance of the hide-mesh edit mode</source>
        <translation>メッシュ非表示の編集モードの許容値</translation>
    </message>
    <message>
        <source>Avatar colour</source>
        <translation>アバターの色</translation>
    </message>
    <message>
        <source>The overlay colour of the avatar in the edit mode.</source>
        <translation>編集モードでのアバターのオーバーレイ カラーです。</translation>
    </message>
    <message>
        <source>Overlay colour of the avatar (Space opens the colour dialog)</source>
        <translation>アバターのオーバーレイ カラー (スペース キーでカラー ダイアログを開く)</translation>
    </message>
    <message>
        <source>Cloth colour</source>
        <translation>衣服の色</translation>
    </message>
    <message>
        <source>The overlay colour of the cloth in the edit mode.</source>
        <translation>編集モードでの衣服のオーバーレイ カラーです。</translation>
    </message>
    <message>
        <source>Overlay colour of the cloth (Space opens the colour dialog)</source>
        <translation>衣服のオーバーレイ カラー (スペース キーでカラー ダイアログを開く)</translation>
    </message>
    <message>
        <source>Cull back faces</source>
        <translation>背面カリング</translation>
    </message>
    <message>
        <source>Hides the faces turned away from the camera while editing.</source>
        <translation>編集中、カメラに背を向けた面を非表示にします。</translation>
    </message>
    <message>
        <source>Hide the faces turned away from the camera while editing (Space switches)</source>
        <translation>編集中、カメラに背を向けた面を非表示 (スペース キーで切り替え)</translation>
    </message>
    <message>
        <source>Saved as %1: the underscore is not kept, and nothing after _Semi is kept</source>
        <translation>%1 として保存: アンダースコアは削除され、_Semi より後ろは残りません</translation>
    </message>
    <message>
        <source>Saved as %1: the underscore is not kept, and names with _Semi belong on the Semi tab</source>
        <translation>%1 として保存: アンダースコアは削除され、_Semi を含む名前は Semi タブに入ります</translation>
    </message>
    <message>
        <source>Saved as %1: the underscore is not kept</source>
        <translation>%1 として保存: アンダースコアは削除されます</translation>
    </message>
    <message>
        <source>Saved as %1: nothing after _Semi is kept</source>
        <translation>%1 として保存: _Semi より後ろは残りません</translation>
    </message>
    <message>
        <source>Saved as %1: names with _Semi belong on the Semi tab</source>
        <translation>%1 として保存: _Semi を含む名前は Semi タブに入ります</translation>
    </message>
    <message>
        <source>Not renamed: a name needs more than underscores and _Semi</source>
        <comment>hint at a renamed row</comment>
        <translation>名前は変更されません: 名前にはアンダースコアと _Semi 以外の文字が必要です</translation>
    </message>
    <message>
        <source>A group named %1 already exists</source>
        <comment>hint at a renamed row</comment>
        <translation>%1 という名前のグループは既にあります</translation>
    </message>
    <message>
        <source>Press Auto Hide Mesh to edit the hide groups</source>
        <comment>placeholder of an empty group list</comment>
        <translation>非表示グループを編集するには「メッシュ自動非表示」を押します</translation>
    </message>
    <message>
        <source>No groups: New creates one</source>
        <comment>placeholder of an empty group list</comment>
        <translation>グループがありません: 「新規」で作成します</translation>
    </message>
    <message>
        <source>No default groups in this file</source>
        <comment>placeholder of an empty group list</comment>
        <translation>このファイルにはデフォルト グループがありません</translation>
    </message>
    <message>
        <source>No default groups of this category</source>
        <comment>placeholder of an empty group list</comment>
        <translation>このカテゴリにはデフォルト グループがありません</translation>
    </message>
    <message>
        <source>Shown because it is the current group</source>
        <comment>tooltip of a row that the filter leaves out</comment>
        <translation>現在のグループのため表示されています</translation>
    </message>
    <message>
        <source>Held by the avatar</source>
        <comment>accessible description of a group row</comment>
        <translation>アバターが保持しています</translation>
    </message>
    <message>
        <source>Not held by the avatar</source>
        <comment>accessible description of a group row</comment>
        <translation>アバターは保持していません</translation>
    </message>
    <message>
        <source>%1, %2 of %3</source>
        <comment>accessible name of one of the rows of one name</comment>
        <translation>%1、%3 件中 %2 件目</translation>
    </message>
    <message>
        <source>%1 of %2, and the current group</source>
        <comment>filter count: groups matching the filter of groups listed</comment>
        <translation>%1 / %2、および現在のグループ</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <comment>filter count: groups matching the filter of groups listed</comment>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source>%1 of %2 groups shown, and the current group</source>
        <comment>filter count as a screen reader says it</comment>
        <translation>%2 グループ中 %1 グループを表示、および現在のグループ</translation>
    </message>
    <message>
        <source>%1 of %2 groups shown</source>
        <comment>filter count as a screen reader says it</comment>
        <translation>%2 グループ中 %1 グループを表示</translation>
    </message>
</context>
</TS>
