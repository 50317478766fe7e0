<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>TQAutoHideMeshSection</name>
    <message>
        <source>Auto Hide Mesh</source>
        <translation>Masquage automatique du maillage</translation>
    </message>
    <message>
        <source>Hide Groups</source>
        <translation>Groupes de masquage</translation>
    </message>
    <message>
        <source>Default groups</source>
        <translation>Groupes par défaut</translation>
    </message>
    <message>
        <source>Lists the default groups of the loaded file for the chosen body part.</source>
        <translation>Liste les groupes par défaut du fichier chargé pour la partie du corps choisie.</translation>
    </message>
    <message>
        <source>List the default groups of the loaded file, filtered by category (arrow keys switch the mode)</source>
        <translation>Lister les groupes par défaut du fichier chargé, filtrés par catégorie (les touches fléchées changent de mode)</translation>
    </message>
    <message>
        <source>Custom groups</source>
        <translation>Groupes personnalisés</translation>
    </message>
    <message>
        <source>Lists the avatar&apos;s own groups; these can be created, renamed and deleted.</source>
        <translation>Liste les groupes propres à l&apos;avatar&#xa0;; on peut les créer, les renommer et les supprimer.</translation>
    </message>
    <message>
        <source>List the avatar&apos;s own groups, which can be created, renamed and deleted (arrow keys switch the mode)</source>
        <translation>Lister les groupes propres à l&apos;avatar, qui peuvent être créés, renommés et supprimés (les touches fléchées changent de mode)</translation>
    </message>
    <message>
        <source>Category:</source>
        <translation>Catégorie&#xa0;:</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Catégorie</translation>
    </message>
    <message>
        <source>The body part whose default groups are listed.</source>
        <translation>La partie du corps dont les groupes par défaut sont listés.</translation>
    </message>
    <message>
        <source>Body part whose default groups are listed</source>
        <translation>Partie du corps dont les groupes par défaut sont listés</translation>
    </message>
    <message>
        <source>Show only the groups whose name contains this text, on both tabs (Ctrl+F; Escape clears)</source>
        <translation>N&apos;afficher que les groupes dont le nom contient ce texte, sur les deux onglets (Ctrl+F&#xa0;; Échap efface)</translation>
    </message>
    <message>
        <source>Filter groups</source>
        <translation>Filtrer les groupes</translation>
    </message>
    <message>
        <source>Shows only the groups whose name contains the typed text, letter case ignored. Ctrl+F anywhere in the panel comes here; Escape clears it.</source>
        <translation>N&apos;affiche que les groupes dont le nom contient le texte saisi, sans tenir compte de la casse. Ctrl+F, n&apos;importe où dans le panneau, mène ici&#xa0;; Échap l&apos;efface.</translation>
    </message>
    <message>
        <source>Filter groups (Ctrl+F)</source>
        <translation>Filtrer les groupes (Ctrl+F)</translation>
    </message>
    <message>
        <source>Groups shown of the groups listed</source>
        <translation>Groupes affichés sur les groupes listés</translation>
    </message>
    <message>
        <source>Groups shown</source>
        <translation>Groupes affichés</translation>
    </message>
    <message>
        <source>How many groups of the current list the filter shows, of how many the list holds.</source>
        <translation>Combien de groupes de la liste courante le filtre affiche, sur combien la liste en contient.</translation>
    </message>
    <message>
        <source>0 of 0</source>
        <translation>0 sur 0</translation>
    </message>
    <message>
        <source>General groups and their semi forms</source>
        <translation>Groupes généraux et leurs formes semi</translation>
    </message>
    <message>
        <source>Group tabs</source>
        <translation>Onglets des groupes</translation>
    </message>
    <message>
        <source>The General tab lists whole groups, the Semi tab their semi forms.</source>
        <translation>L&apos;onglet Général liste les groupes entiers, l&apos;onglet Semi leurs formes semi.</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <source>General groups: click or use the arrow keys to show one; F2 or a double-click renames, Delete deletes, Insert creates, Ctrl+Return assigns</source>
        <translation>Groupes généraux&#xa0;: cliquez ou utilisez les touches fléchées pour en afficher un&#xa0;; F2 ou un double-clic renomme, Suppr supprime, Inser crée, Ctrl+Entrée assigne</translation>
    </message>
    <message>
        <source>General groups</source>
        <translation>Groupes généraux</translation>
    </message>
    <message>
        <source>The groups of the General tab. The current row is shown in the viewport; F2 or a double-click renames it, Delete deletes it, Insert creates a new group.</source>
        <translation>Les groupes de l&apos;onglet Général. La ligne courante est affichée dans la vue&#xa0;; F2 ou un double-clic la renomme, Suppr la supprime, Inser crée un nouveau groupe.</translation>
    </message>
    <message>
        <source>Semi</source>
        <translation>Semi</translation>
    </message>
    <message>
        <source>Semi groups: click or use the arrow keys to show one; F2 or a double-click renames, Delete deletes, Insert creates, Ctrl+Return assigns</source>
        <translation>Groupes semi&#xa0;: cliquez ou utilisez les touches fléchées pour en afficher un&#xa0;; F2 ou un double-clic renomme, Suppr supprime, Inser crée, Ctrl+Entrée assigne</translation>
    </message>
    <message>
        <source>Semi groups</source>
        <translation>Groupes semi</translation>
    </message>
    <message>
        <source>The groups of the Semi tab. The current row is shown in the viewport; F2 or a double-click renames it, Delete deletes it, Insert creates a new group.</source>
        <translation>Les groupes de l&apos;onglet Semi. La ligne courante est affichée dans la vue&#xa0;; F2 ou un double-clic la renomme, Suppr la supprime, Inser crée un nouveau groupe.</translation>
    </message>
    <message>
        <source>New group</source>
        <translation>Nouveau groupe</translation>
    </message>
    <message>
        <source>Creates a custom group under a fresh name and opens it for naming.</source>
        <translation>Crée un groupe personnalisé sous un nouveau nom et l&apos;ouvre pour le nommer.</translation>
    </message>
    <message>
        <source>Create a new group and name it (Insert in the list)</source>
        <translation>Créer un nouveau groupe et le nommer (Inser dans la liste)</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nouveau</translation>
    </message>
    <message>
        <source>Rename group</source>
        <translation>Renommer le groupe</translation>
    </message>
    <message>
        <source>Opens the selected custom group for renaming.</source>
        <translation>Ouvre le groupe personnalisé sélectionné pour le renommer.</translation>
    </message>
    <message>
        <source>Rename the selected group (F2 or a double-click in the list)</source>
        <translation>Renommer le groupe sélectionné (F2 ou un double-clic dans la liste)</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>Delete group</source>
        <translation>Supprimer le groupe</translation>
    </message>
    <message>
        <source>Removes the selected group from the avatar.</source>
        <translation>Retire le groupe sélectionné de l&apos;avatar.</translation>
    </message>
    <message>
        <source>Delete the selected group (Delete in the list)</source>
        <translation>Supprimer le groupe sélectionné (Suppr dans la liste)</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Assign group</source>
        <translation>Assigner le groupe</translation>
    </message>
    <message>
        <source>Hands the elements picked in the viewport to the selected group.</source>
        <translation>Attribue les éléments sélectionnés dans la vue au groupe sélectionné.</translation>
    </message>
    <message>
        <source>Assign the picked elements to the selected group (Ctrl+Return in the list, Space on the button)</source>
        <translation>Assigner les éléments sélectionnés au groupe sélectionné (Ctrl+Entrée dans la liste, Espace sur le bouton)</translation>
    </message>
    <message>
        <source>Assign</source>
        <translation>Assigner</translation>
    </message>
    <message>
        <source>Display groups</source>
        <translation>Afficher les groupes</translation>
    </message>
    <message>
        <source>Makes the host display the avatar&apos;s hide groups.</source>
        <translation>Fait afficher par l&apos;application hôte les groupes de masquage de l&apos;avatar.</translation>
    </message>
    <message>
        <source>Display the hide groups on the avatar (Space on the button)</source>
        <translation>Afficher les groupes de masquage sur l&apos;avatar (Espace sur le bouton)</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Afficher</translation>
    </message>
    <message>
        <source>Auto hide mesh</source>
        <translation>Masquage automatique du maillage</translation>
    </message>
    <message>
        <source>Enters or leaves the hide-mesh edit mode. Shown pressed while the edit mode is on.</source>
        <translation>Entre dans le mode d&apos;édition du masquage de maillage ou en sort. Affiché enfoncé tant que le mode d&apos;édition est actif.</translation>
    </message>
    <message>
        <source>Enter or leave the hide-mesh edit mode; pressed while the mode is on (Space on the button)</source>
        <translation>Entrer dans le mode d&apos;édition du masquage de maillage ou en sortir&#xa0;; enfoncé tant que le mode est actif (Espace sur le bouton)</translation>
    </message>
    <message>
        <source>Expand</source>
        <translation>Développer</translation>
    </message>
    <message>
        <source>Has no function.</source>
        <translation>Sans fonction.</translation>
    </message>
    <message>
        <source>Selection tools</source>
        <translation>Outils de sélection</translation>
    </message>
    <message>
        <source>Act on the elements picked in the viewport.</source>
        <translation>Agissent sur les éléments sélectionnés dans la vue.</translation>
    </message>
    <message>
        <source>Grow</source>
        <translation>Agrandir</translation>
    </message>
    <message>
        <source>Grows the elements picked in the viewport.</source>
        <translation>Agrandit la sélection des éléments dans la vue.</translation>
    </message>
    <message>
        <source>Grow the picked elements (Space on the button)</source>
        <translation>Agrandir la sélection des éléments (Espace sur le bouton)</translation>
    </message>
    <message>
        <source>Shrink</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>Shrinks the elements picked in the viewport.</source>
        <translation>Réduit la sélection des éléments dans la vue.</translation>
    </message>
    <message>
        <source>Shrink the picked elements (Space on the button)</source>
        <translation>Réduire la sélection des éléments (Espace sur le bouton)</translation>
    </message>
    <message>
        <source>Mirror</source>
        <translation>Miroir</translation>
    </message>
    <message>
        <source>Mirrors the elements picked in the viewport.</source>
        <translation>Applique un miroir aux éléments sélectionnés dans la vue.</translation>
    </message>
    <message>
        <source>Mirror the picked elements (Space on the button)</source>
        <translation>Appliquer un miroir aux éléments sélectionnés (Espace sur le bouton)</translation>
    </message>
    <message>
        <source>Select not conform</source>
        <translation>Sélectionner les non conformes</translation>
    </message>
    <message>
        <source>Picks the elements of the avatar&apos;s first mesh that do not conform.</source>
        <translation>Sélectionne les éléments non conformes du premier maillage de l&apos;avatar.</translation>
    </message>
    <message>
        <source>Pick the elements of the avatar&apos;s first mesh that do not conform (Space on the button)</source>
        <translation>Sélectionner les éléments non conformes du premier maillage de l&apos;avatar (Espace sur le bouton)</translation>
    </message>
    <message>
        <source>Select Not Conform</source>
        <translation>Sélectionner les non conformes</translation>
    </message>
    <message>
        <source>Tolerance:</source>
        <translation>Tolérance&#xa0;:</translation>
    </message>
    <message>
        <source>Tolerance</source>
        <translation>Tolérance</translation>
    </message>
    <message>
        <source>The tolerance of the hide-mesh edit mode.</source>
        <translation>La tolérance du mode d&apos;édition du masquage de maillage.</translation>
    </message>
    <message>
        <source>Tolerance of the hide-mesh edit mode</source>
        <translation>Tolérance du mode d&apos;édition du masquage de maillage</translation>
    </message>
    <message>
        <source>Avatar colour</source>
        <translation>Couleur de l&apos;avatar</translation>
    </message>
    <message>
        <source>The overlay colour of the avatar in the edit mode.</source>
        <translation>La couleur de superposition de l&apos;avatar dans le mode d&apos;édition.</translation>
    </message>
    <message>
        <source>Overlay colour of the avatar (Space opens the colour dialog)</source>
        <translation>Couleur de superposition de l&apos;avatar (Espace ouvre le sélecteur de couleur)</translation>
    </message>
    <message>
        <source>Cloth colour</source>
        <translation>Couleur du vêtement</translation>
    </message>
    <message>
        <source>The overlay colour of the cloth in the edit mode.</source>
        <translation>La couleur de superposition du vêtement dans le mode d&apos;édition.</translation>
    </message>
    <message>
        <source>Overlay colour of the cloth (Space opens the colour dialog)</source>
        <translation>Couleur de superposition du vêtement (Espace ouvre le sélecteur de couleur)</translation>
    </message>
    <message>
        <source>Cull back faces</source>
        <translation>Éliminer les faces arrière</translation>
    </message>
    <message>
        <source>Hides the faces turned away from the camera while editing.</source>
        <translation>Masque les faces tournées à l&apos;opposé de la caméra pendant l&apos;édition.</translation>
    </message>
    <message>
        <source>Hide the faces turned away from the camera while editing (Space switches)</source>
        <translation>Masquer les faces tournées à l&apos;opposé de la caméra pendant l&apos;édition (Espace bascule)</translation>
    </message>
    <message>
        <source>Saved as %1: the underscore is not kept, and nothing after _Semi is kept</source>
        <translation>Enregistré sous %1&#xa0;: les traits de soulignement sont retirés, et rien n&apos;est gardé après _Semi</translation>
    </message>
    <message>
        <source>Saved as %1: the underscore is not kept, and names with _Semi belong on the Semi tab</source>
        <translation>Enregistré sous %1&#xa0;: les traits de soulignement sont retirés, et les noms avec _Semi vont dans l&apos;onglet Semi</translation>
    </message>
    <message>
        <source>Saved as %1: the underscore is not kept</source>
        <translation>Enregistré sous %1&#xa0;: les traits de soulignement sont retirés</translation>
    </message>
    <message>
        <source>Saved as %1: nothing after _Semi is kept</source>
        <translation>Enregistré sous %1&#xa0;: rien n&apos;est gardé après _Semi</translation>
    </message>
    <message>
        <source>Saved as %1: names with _Semi belong on the Semi tab</source>
        <translation>Enregistré sous %1&#xa0;: les noms avec _Semi vont dans l&apos;onglet Semi</translation>
    </message>
    <message>
        <source>Not renamed: a name needs more than underscores and _Semi</source>
        <comment>hint at a renamed row</comment>
        <translation>Non renommé&#xa0;: un nom doit contenir plus que des traits de soulignement et _Semi</translation>
    </message>
    <message>
        <source>A group named %1 already exists</source>
        <comment>hint at a renamed row</comment>
        <translation>Un groupe nommé %1 existe déjà</translation>
    </message>
    <message>
        <source>Press Auto Hide Mesh to edit the hide groups</source>
        <comment>placeholder of an empty group list</comment>
        <translation>Appuyez sur «&#xa0;Masquage automatique du maillage&#xa0;» pour modifier les groupes de masquage</translation>
    </message>
    <message>
        <source>No groups: New creates one</source>
        <comment>placeholder of an empty group list</comment>
        <translation>Aucun groupe&#xa0;: «&#xa0;Nouveau&#xa0;» en crée un</translation>
    </message>
    <message>
        <source>No default groups in this file</source>
        <comment>placeholder of an empty group list</comment>
        <translation>Aucun groupe par défaut dans ce fichier</translation>
    </message>
    <message>
        <source>No default groups of this category</source>
        <comment>placeholder of an empty group list</comment>
        <translation>Aucun groupe par défaut dans cette catégorie</translation>
    </message>
    <message>
        <source>Shown because it is the current group</source>
        <comment>tooltip of a row that the filter leaves out</comment>
        <translation>Affiché parce que c&apos;est le groupe courant</translation>
    </message>
    <message>
        <source>Held by the avatar</source>
        <comment>accessible description of a group row</comment>
        <translation>Présent sur l&apos;avatar</translation>
    </message>
    <message>
        <source>Not held by the avatar</source>
        <comment>accessible description of a group row</comment>
        <translation>Absent de l&apos;avatar</translation>
    </message>
    <message>
        <source>%1, %2 of %3</source>
        <comment>accessible name of one of the rows of one name</comment>
        <translation>%1, %2 sur %3</translation>
    </message>
    <message>
        <source>%1 of %2, and the current group</source>
        <comment>filter count: groups matching the filter of groups listed</comment>
        <translation>%1 sur %2, plus le groupe courant</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <comment>filter count: groups matching the filter of groups listed</comment>
        <translation>%1 sur %2</translation>
    </message>
    <message>
        <source>%1 of %2 groups shown, and the current group</source>
        <comment>filter count as a screen reader says it</comment>
        <translation>%1 groupes affichés sur %2, plus le groupe courant</translation>
    </message>
    <message>
        <source>%1 of %2 groups shown</source>
        <comment>filter count as a screen reader says it</comment>
        <translation>%1 groupes affichés sur %2</translation>
    </message>
</context>
</TS>
