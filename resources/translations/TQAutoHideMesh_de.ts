<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>TQAutoHideMeshSection</name>
    <message>
        <source>Auto Hide Mesh</source>
        <translation>Netz automatisch ausblenden</translation>
    </message>
    <message>
        <source>Hide Groups</source>
        <translation>Ausblendgruppen</translation>
    </message>
    <message>
        <source>Default groups</source>
        <translation>Standardgruppen</translation>
    </message>
    <message>
        <source>Lists the default groups of the loaded file for the chosen body part.</source>
        <translation>Listet die Standardgruppen der geladenen Datei für den gewählten Körperteil auf.</translation>
    </message>
    <message>
        <source>List the default groups of the loaded file, filtered by category (arrow keys switch the mode)</source>
        <translation>Standardgruppen der geladenen Datei auflisten, nach Kategorie gefiltert (Pfeiltasten wechseln den Modus)</translation>
    </message>
    <message>
        <source>Custom groups</source>
        <translation>Eigene Gruppen</translation>
    </message>
    <message>
        <source>Lists the avatar&apos;s own groups; these can be created, renamed and deleted.</source>
        <translation>Listet die eigenen Gruppen des Avatars auf; diese lassen sich erstellen, umbenennen und löschen.</translation>
    </message>
    <message>
        <source>List the avatar&apos;s own groups, which can be created, renamed and deleted (arrow keys switch the mode)</source>
        <translation>Eigene Gruppen des Avatars auflisten, die sich erstellen, umbenennen und löschen lassen (Pfeiltasten wechseln den Modus)</translation>
    </message>
    <message>
        <source>Category:</source>
        <translation>Kategorie:</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>The body part whose default groups are listed.</source>
        <translation>Der Körperteil, dessen Standardgruppen aufgelistet werden.</translation>
    </message>
    <message>
        <source>Body part whose default groups are listed</source>
        <translation>Körperteil, dessen Standardgruppen aufgelistet werden</translation>
    </message>
    <message>
        <source>Show only the groups whose name contains this text, on both tabs (Ctrl+F; Escape clears)</source>
        <translation>Nur die Gruppen zeigen, deren Name diesen Text enthält, auf beiden Registerkarten (Strg+F; Esc leert)</translation>
    </message>
    <message>
        <source>Filter groups</source>
        <translation>Gruppen filtern</translation>
    </message>
    <message>
        <source>Shows only the groups whose name contains the typed text, letter case ignored. Ctrl+F anywhere in the panel comes here; Escape clears it.</source>
        <translation>Zeigt nur die Gruppen, deren Name den eingegebenen Text enthält, ohne Rücksicht auf Groß- und Kleinschreibung. Strg+F führt von überall im Bedienfeld hierher; Esc leert das Feld.</translation>
    </message>
    <message>
        <source>Filter groups (Ctrl+F)</source>
        <translation>Gruppen filtern (Strg+F)</translation>
    </message>
    <message>
        <source>Groups shown of the groups listed</source>
        <translation>Gezeigte Gruppen von den aufgelisteten Gruppen</translation>
    </message>
    <message>
        <source>Groups shown</source>
        <translation>Gezeigte Gruppen</translation>
    </message>
    <message>
        <source>How many groups of the current list the filter shows, of how many the list holds.</source>
        <translation>Wie viele Gruppen der aktuellen Liste der Filter zeigt, von wie vielen, die die Liste enthält.</translation>
    </message>
    <message>
        <source>0 of 0</source>
        <translation>0 von 0</translation>
    </message>
    <message>
        <source>General groups and their semi forms</source>
        <translation>Allgemeine Gruppen und ihre Semi-Formen</translation>
    </message>
    <message>
        <source>Group tabs</source>
        <translation>Gruppen-Registerkarten</translation>
    </message>
    <message>
        <source>The General tab lists whole groups, the Semi tab their semi forms.</source>
        <translation>Die Registerkarte „Allgemein“ listet ganze Gruppen, die Registerkarte „Semi“ ihre Semi-Formen.</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>General groups: click or use the arrow keys to show one; F2 or a double-click renames, Delete deletes, Insert creates, Ctrl+Return assigns</source>
        <translation>Allgemeine Gruppen: klicken oder mit den Pfeiltasten eine zeigen; F2 oder Doppelklick benennt um, Entf löscht, Einfg erstellt, Strg+Eingabe weist zu</translation>
    </message>
    <message>
        <source>General groups</source>
        <translation>Allgemeine Gruppen</translation>
    </message>
    <message>
        <source>The groups of the General tab. The current row is shown in the viewport; F2 or a double-click renames it, Delete deletes it, Insert creates a new group.</source>
        <translation>Die Gruppen der Registerkarte „Allgemein“. Die aktuelle Zeile wird im Ansichtsfenster gezeigt; F2 oder ein Doppelklick benennt sie um, Entf löscht sie, Einfg erstellt eine neue Gruppe.</translation>
    </message>
    <message>
        <source>Semi</source>
        <translation>Semi</translation>
    </message>
    <message>
        <source>Semi groups: click or use the arrow keys to show one; F2 or a double-click renames, Delete deletes, Insert creates, Ctrl+Return assigns</source>
        <translation>Semi-Gruppen: klicken oder mit den Pfeiltasten eine zeigen; F2 oder Doppelklick benennt um, Entf löscht, Einfg erstellt, Strg+Eingabe weist zu</translation>
    </message>
    <message>
        <source>Semi groups</source>
        <translation>Semi-Gruppen</translation>
    </message>
    <message>
        <source>The groups of the Semi tab. The current row is shown in the viewport; F2 or a double-click renames it, Delete deletes it, Insert creates a new group.</source>
        <translation>Die Gruppen der Registerkarte „Semi“. Die aktuelle Zeile wird im Ansichtsfenster gezeigt; F2 oder ein Doppelklick benennt sie um, Entf löscht sie, Einfg erstellt eine neue Gruppe.</translation>
    </message>
    <message>
        <source>New group</source>
        <translation>Neue Gruppe</translation>
    </message>
    <message>
        <source>Creates a custom group under a fresh name and opens it for naming.</source>
        <translation>Erstellt eine eigene Gruppe unter einem neuen Namen und öffnet sie zum Benennen.</translation>
    </message>
    <message>
        <source>Create a new group and name it (Insert in the list)</source>
        <translation>Eine neue Gruppe erstellen und benennen (Einfg in der Liste)</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Rename group</source>
        <translation>Gruppe umbenennen</translation>
    </message>
    <message>
        <source>Opens the selected custom group for renaming.</source>
        <translation>Öffnet die gewählte eigene Gruppe zum Umbenennen.</translation>
    </message>
    <message>
        <source>Rename the selected group (F2 or a double-click in the list)</source>
        <translation>Die gewählte Gruppe umbenennen (F2 oder Doppelklick in der Liste)</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Delete group</source>
        <translation>Gruppe löschen</translation>
    </message>
    <message>
        <source>Removes the selected group from the avatar.</source>
        <translation>Entfernt die gewählte Gruppe vom Avatar.</translation>
    </message>
    <message>
        <source>Delete the selected group (Delete in the list)</source>
        <translation>Die gewählte Gruppe löschen (Entf in der Liste)</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Assign group</source>
        <translation>Gruppe zuweisen</translation>
    </message>
    <message>
        <source>Hands the elements picked in the viewport to the selected group.</source>
        <translation>Übergibt die im Ansichtsfenster ausgewählten Elemente an die gewählte Gruppe.</translation>
    </message>
    <message>
        <source>Assign the picked elements to the selected group (Ctrl+Return in the list, Space on the button)</source>
        <translation>Die ausgewählten Elemente der gewählten Gruppe zuweisen (Strg+Eingabe in der Liste, Leertaste auf der Schaltfläche)</translation>
    </message>
    <message>
        <source>Assign</source>
        <translation>Zuweisen</translation>
    </message>
    <message>
        <source>Display groups</source>
        <translation>Gruppen anzeigen</translation>
    </message>
    <message>
        <source>Makes the host display the avatar&apos;s hide groups.</source>
        <translation>Lässt den Host die Ausblendgruppen des Avatars anzeigen.</translation>
    </message>
    <message>
        <source>Display the hide groups on the avatar (Space on the button)</source>
        <translation>Die Ausblendgruppen am Avatar anzeigen (Leertaste auf der Schaltfläche)</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Auto hide mesh</source>
        <translation>Netz automatisch ausblenden</translation>
    </message>
    <message>
        <source>Enters or leaves the hide-mesh edit mode. Shown pressed while the edit mode is on.</source>
        <translation>Startet oder beendet den Bearbeitungsmodus „Netz ausblenden“. Gedrückt dargestellt, solange der Bearbeitungsmodus aktiv ist.</translation>
    </message>
    <message>
        <source>Enter or leave the hide-mesh edit mode; pressed while the mode is on (Space on the button)</source>
        <translation>Den Bearbeitungsmodus „Netz ausblenden“ starten oder beenden; gedrückt, solange der Modus aktiv ist (Leertaste auf der Schaltfläche)</translation>
    </message>
    <message>
        <source>Expand</source>
        <translation>Erweitern</translation>
    </message>
    <message>
        <source>Has no function.</source>
        <translation>Ohne Funktion.</translation>
    </message>
    <message>
        <source>Selection tools</source>
        <translation>Auswahlwerkzeuge</translation>
    </message>
    <message>
        <source>Act on the elements picked in the viewport.</source>
        <translation>Wirken auf die im Ansichtsfenster ausgewählten Elemente.</translation>
    </message>
    <message>
        <source>Grow</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Grows the elements picked in the viewport.</source>
        <translation>Vergrößert die Auswahl der Elemente im Ansichtsfenster.</translation>
    </message>
    <message>
        <source>Grow the picked elements (Space on the button)</source>
        <translation>Die Auswahl der Elemente vergrößern (Leertaste auf der Schaltfläche)</translation>
    </message>
    <message>
        <source>Shrink</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Shrinks the elements picked in the viewport.</source>
        <translation>Verkleinert die Auswahl der Elemente im Ansichtsfenster.</translation>
    </message>
    <message>
        <source>Shrink the picked elements (Space on the button)</source>
        <translation>Die Auswahl der Elemente verkleinern (Leertaste auf der Schaltfläche)</translation>
    </message>
    <message>
        <source>Mirror</source>
        <translation>Spiegeln</translation>
    </message>
    <message>
        <source>Mirrors the elements picked in the viewport.</source>
        <translation>Spiegelt die im Ansichtsfenster ausgewählten Elemente.</translation>
    </message>
    <message>
        <source>Mirror the picked elements (Space on the button)</source>
        <translation>Die ausgewählten Elemente spiegeln (Leertaste auf der Schaltfläche)</translation>
    </message>
    <message>
        <source>Select not conform</source>
        <translation>Nicht konforme auswählen</translation>
    </message>
    <message>
        <source>Picks the elements of the avatar&apos;s first mesh that do not conform.</source>
        <translation>Wählt die nicht konformen Elemente des ersten Netzes des Avatars aus.</translation>
    </message>
    <message>
        <source>Pick the elements of the avatar&apos;s first mesh that do not conform (Space on the button)</source>
        <translation>Die nicht konformen Elemente des ersten Netzes des Avatars auswählen (Leertaste auf der Schaltfläche)</translation>
    </message>
    <message>
        <source>Select Not Conform</source>
        <translation>Nicht konforme auswählen</translation>
    </message>
    <message>
        <source>Tolerance:</source>
        <translation>Toleranz:</translation>
    </message>
    <message>
        <source>Tolerance</source>
        <translation>Toleranz</translation>
    </message>
    <message>
        <source>The tolerance of the hide-mesh edit mode.</source>
        <translation>Die Toleranz des Bearbeitungsmodus „Netz ausblenden“.</translation>
    </message>
    <message>
        <source>Tolerance of the hide-mesh edit mode</source>
        <translation>Toleranz des Bearbeitungsmodus „Netz ausblenden“</translation>
    </message>
    <message>
        <source>Avatar colour</source>
        <translation>Avatarfarbe</translation>
    </message>
    <message>
        <source>The overlay colour of the avatar in the edit mode.</source>
        <translation>Die Überlagerungsfarbe des Avatars im Bearbeitungsmodus.</translation>
    </message>
    <message>
        <source>Overlay colour of the avatar (Space opens the colour dialog)</source>
        <translation>Überlagerungsfarbe des Avatars (Leertaste öffnet den Farbdialog)</translation>
    </message>
    <message>
        <source>Cloth colour</source>
        <translation>Kleidungsfarbe</translation>
    </message>
    <message>
        <source>The overlay colour of the cloth in the edit mode.</source>
        <translation>Die Überlagerungsfarbe der Kleidung im Bearbeitungsmodus.</translation>
    </message>
    <message>
        <source>Overlay colour of the cloth (Space opens the colour dialog)</source>
        <translation>Überlagerungsfarbe der Kleidung (Leertaste öffnet den Farbdialog)</translation>
    </message>
    <message>
        <source>Cull back faces</source>
        <translation>Rückseiten ausblenden</translation>
    </message>
    <message>
        <source>Hides the faces turned away from the camera while editing.</source>
        <translation>Blendet beim Bearbeiten die von der Kamera abgewandten Flächen aus.</translation>
    </message>
    <message>
        <source>Hide the faces turned away from the camera while editing (Space switches)</source>
        <translation>Beim Bearbeiten die von der Kamera abgewandten Flächen ausblenden (Leertaste schaltet um)</translation>
    </message>
    <message>
        <source>Saved as %1: the underscore is not kept, and nothing after _Semi is kept</source>
        <translation>Gespeichert als %1: Unterstriche werden entfernt, und alles nach _Semi entfällt</translation>
    </message>
    <message>
        <source>Saved as %1: the underscore is not kept, and names with _Semi belong on the Semi tab</source>
        <translation>Gespeichert als %1: Unterstriche werden entfernt, und Namen mit _Semi gehören auf die Registerkarte „Semi“</translation>
    </message>
    <message>
        <source>Saved as %1: the underscore is not kept</source>
        <translation>Gespeichert als %1: Unterstriche werden entfernt</translation>
    </message>
    <message>
        <source>Saved as %1: nothing after _Semi is kept</source>
        <translation>Gespeichert als %1: alles nach _Semi entfällt</translation>
    </message>
    <message>
        <source>Saved as %1: names with _Semi belong on the Semi tab</source>
        <translation>Gespeichert als %1: Namen mit _Semi gehören auf die Registerkarte „Semi“</translation>
    </message>
    <message>
        <source>Not renamed: a name needs more than underscores and _Semi</source>
        <comment>hint at a renamed row</comment>
        <translation>Nicht umbenannt: Ein Name braucht mehr als Unterstriche und _Semi</translation>
    </message>
    <message>
        <source>A group named %1 already exists</source>
        <comment>hint at a renamed row</comment>
        <translation>Eine Gruppe namens %1 gibt es bereits</translation>
    </message>
    <message>
        <source>Press Auto Hide Mesh to edit the hide groups</source>
        <comment>placeholder of an empty group list</comment>
        <translation>„Netz automatisch ausblenden“ drücken, um die Ausblendgruppen zu bearbeiten</translation>
    </message>
    <message>
        <source>No groups: New creates one</source>
        <comment>placeholder of an empty group list</comment>
        <translation>Keine Gruppen: „Neu“ erstellt eine</translation>
    </message>
    <message>
        <source>No default groups in this file</source>
        <comment>placeholder of an empty group list</comment>
        <translation>Keine Standardgruppen in dieser Datei</translation>
    </message>
    <message>
        <source>No default groups of this category</source>
        <comment>placeholder of an empty group list</comment>
        <translation>Keine Standardgruppen dieser Kategorie</translation>
    </message>
    <message>
        <source>Shown because it is the current group</source>
        <comment>tooltip of a row that the filter leaves out</comment>
        <translation>Gezeigt, weil es die aktuelle Gruppe ist</translation>
    </message>
    <message>
        <source>Held by the avatar</source>
        <comment>accessible description of a group row</comment>
        <translation>Beim Avatar vorhanden</translation>
    </message>
    <message>
        <source>Not held by the avatar</source>
        <comment>accessible description of a group row</comment>
        <translation>Nicht beim Avatar vorhanden</translation>
    </message>
    <message>
        <source>%1, %2 of %3</source>
        <comment>accessible name of one of the rows of one name</comment>
        <translation>%1, %2 von %3</translation>
    </message>
    <message>
        <source>%1 of %2, and the current group</source>
        <comment>filter count: groups matching the filter of groups listed</comment>
        <translation>%1 von %2, dazu die aktuelle Gruppe</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <comment>filter count: groups matching the filter of groups listed</comment>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>%1 of %2 groups shown, and the current group</source>
        <comment>filter count as a screen reader says it</comment>
        <translation>%1 von %2 Gruppen gezeigt, dazu die aktuelle Gruppe</translation>
    </message>
    <message>
        <source>%1 of %2 groups shown</source>
        <comment>filter count as a screen reader says it</comment>
        <translation>%1 von %2 Gruppen gezeigt</translation>
    </message>
</context>
</TS>
