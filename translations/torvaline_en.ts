<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr">
<context>
    <name>tvx::i18n</name>
    <message>
        <source>Port MIDI local</source>
        <translation>Local MIDI port</translation>
    </message>
    <message>
        <source>Console réseau (TCP)</source>
        <translation>Network console (TCP)</translation>
    </message>
    <message>
        <source>Transport:</source>
        <translation>Transport:</translation>
    </message>
    <message>
        <source>(aucun port MIDI)</source>
        <translation>(no MIDI port)</translation>
    </message>
    <message>
        <source>(manuel - IP/port direct)</source>
        <translation>(manual - direct IP/port)</translation>
    </message>
    <message>
        <source>Console MIDI</source>
        <translation>MIDI console</translation>
    </message>
    <message>
        <source>Patch:</source>
        <translation>Patch:</translation>
    </message>
    <message>
        <source>IP console:</source>
        <translation>Console IP:</translation>
    </message>
    <message>
        <source>Port TCP:</source>
        <translation>TCP port:</translation>
    </message>
    <message>
        <source>Banque MIDI (facultatif)</source>
        <translation>MIDI bank (optional)</translation>
    </message>
    <message>
        <source>(manuel - messages bruts)</source>
        <translation>(manual - raw messages)</translation>
    </message>
    <message>
        <source>Banque:</source>
        <translation>Bank:</translation>
    </message>
    <message>
        <source>Commande:</source>
        <translation>Command:</translation>
    </message>
    <message>
        <source>SysEx invalide</source>
        <translation>Invalid SysEx</translation>
    </message>
    <message>
        <source>Consoles MIDI pilotables sur TCP : Allen &amp; Heath (SQ, dLive, Avantis), Yamaha (CL/QL/TF/Rivage via RCP), DiGiCo. Une cue MIDI peut cibler l&apos;un de ces patches, ou saisir une IP et un port en direct.</source>
        <translation>MIDI consoles controllable over TCP: Allen &amp; Heath (SQ, dLive, Avantis), Yamaha (CL/QL/TF/Rivage via RCP), DiGiCo. A MIDI cue can target one of these patches, or enter an IP and port directly.</translation>
    </message>
    <message>
        <source>MIDI TCP</source>
        <translation>MIDI TCP</translation>
    </message>
    <message>
        <source>Rappeler un preset</source>
        <translation>Recall a preset</translation>
    </message>
    <message>
        <source>Enregistrer un preset</source>
        <translation>Store a preset</translation>
    </message>
    <message>
        <source>Déplacement continu (pan/tilt/zoom)</source>
        <translation>Continuous move (pan/tilt/zoom)</translation>
    </message>
    <message>
        <source>Logiciel de régie</source>
        <translation>Show control software</translation>
    </message>
    <message>
        <source>Console son</source>
        <translation>Sound console</translation>
    </message>
    <message>
        <source>Console lumière</source>
        <translation>Lighting console</translation>
    </message>
    <message>
        <source>Serveur vidéo / mapping</source>
        <translation>Media / mapping server</translation>
    </message>
    <message>
        <source>Logiciel de spectacle</source>
        <translation>Show software</translation>
    </message>
    <message>
        <source>Veille</source>
        <translation>Standby</translation>
    </message>
    <message>
        <source>Allumé</source>
        <translation>On</translation>
    </message>
    <message>
        <source>En refroidissement</source>
        <translation>Cooling down</translation>
    </message>
    <message>
        <source>En préchauffage</source>
        <translation>Warming up</translation>
    </message>
    <message>
        <source>Vidéo coupée</source>
        <translation>Video muted</translation>
    </message>
    <message>
        <source>Audio coupé</source>
        <translation>Audio muted</translation>
    </message>
    <message>
        <source>Vidéo + audio coupés</source>
        <translation>Video + audio muted</translation>
    </message>
    <message>
        <source>Rien coupé</source>
        <translation>Nothing muted</translation>
    </message>
    <message>
        <source>Ventilateur</source>
        <translation>Fan</translation>
    </message>
    <message>
        <source>Lampe</source>
        <translation>Lamp</translation>
    </message>
    <message>
        <source>Température</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>Capot</source>
        <translation>Cover</translation>
    </message>
    <message>
        <source>Filtre</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Autre</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>Avertissement</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>allumée</source>
        <translation>on</translation>
    </message>
    <message>
        <source>éteinte</source>
        <translation>off</translation>
    </message>
    <message>
        <source>OSC Query indisponible sur le port {port} ({raison}) : choisir un autre port OSC.</source>
        <translation>OSC Query unavailable on port {port} ({raison}): choose another OSC port.</translation>
    </message>
    <message>
        <source>ex : SQ scène</source>
        <translation>e.g. SQ stage</translation>
    </message>
    <message>
        <source>Sphériser :</source>
        <translation>Spherize:</translation>
    </message>
    <message>
        <source>Sphériser la grille</source>
        <translation>Spherize the grid</translation>
    </message>
    <message>
        <source>Sphérique</source>
        <translation>Spherical</translation>
    </message>
    <message>
        <source>Cylindrique</source>
        <translation>Cylindrical</translation>
    </message>
    <message>
        <source>Sphérique : courbé dans les deux sens, pour un dôme. Cylindrique : courbé en largeur seulement, pour un mur courbe.</source>
        <translation>Spherical: curved both ways, for a dome. Cylindrical: curved across the width only, for a curved wall.</translation>
    </message>
    <message>
        <source>Boule</source>
        <translation>Sphere</translation>
    </message>
    <message>
        <source>La surface est une boule : les vidéos sphériques y sont plaquées sur la moitié visible, noir autour. Les vidéos plates passent par le warp.</source>
        <translation>The surface is a sphere: spherical videos are mapped onto its visible half, with black around it. Flat videos go through the warp.</translation>
    </message>
    <message>
        <source>Largeur du disque de la boule, en % de la largeur de la surface</source>
        <translation>Width of the sphere&apos;s disc, as % of the surface width</translation>
    </message>
    <message>
        <source>Hauteur du disque de la boule, en % de la hauteur de la surface</source>
        <translation>Height of the sphere&apos;s disc, as % of the surface height</translation>
    </message>
    <message>
        <source>Proportions</source>
        <translation>Proportions</translation>
    </message>
    <message>
        <source>Garder le rapport entre largeur et hauteur : la boule reste ronde quand on l&apos;agrandit</source>
        <translation>Keep the width-to-height ratio: the sphere stays round when enlarged</translation>
    </message>
    <message>
        <source>Décalage horizontal du disque (0 = centré)</source>
        <translation>Horizontal offset of the disc (0 = centred)</translation>
    </message>
    <message>
        <source>Décalage vertical du disque (0 = centré)</source>
        <translation>Vertical offset of the disc (0 = centred)</translation>
    </message>
    <message>
        <source>Vidéo sphérique</source>
        <translation>Spherical video</translation>
    </message>
    <message>
        <source>Normale</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Domemaster</source>
        <translation>Domemaster</translation>
    </message>
    <message>
        <source>Équirectangulaire</source>
        <translation>Equirectangular</translation>
    </message>
    <message>
        <source>Double fisheye</source>
        <translation>Dual fisheye</translation>
    </message>
    <message>
        <source>Format de la vidéo. Une vidéo sphérique n&apos;est plaquée que sur une surface réglée en boule ; ailleurs elle passe telle quelle par le warp.</source>
        <translation>Video format. A spherical video is only mapped onto a surface set as a sphere; elsewhere it goes through the warp unchanged.</translation>
    </message>
    <message>
        <source>Format :</source>
        <translation>Format:</translation>
    </message>
    <message>
        <source>Miroir</source>
        <translation>Mirror</translation>
    </message>
    <message>
        <source>Retourner gauche-droite : une vidéo 360 ou un domemaster sont faits pour être vus de l&apos;intérieur, et sortent inversés sur l&apos;extérieur d&apos;une boule.</source>
        <translation>Flip left-right: a 360 video or a domemaster is made to be seen from the inside, and comes out reversed on the outside of a sphere.</translation>
    </message>
    <message>
        <source>Quelle partie de la vidéo fait face au public (gauche-droite)</source>
        <translation>Which part of the video faces the audience (left-right)</translation>
    </message>
    <message>
        <source>Monter ou descendre le contenu sur la boule</source>
        <translation>Move the content up or down on the sphere</translation>
    </message>
    <message>
        <source>Faire tourner l&apos;image autour de l&apos;axe du projecteur</source>
        <translation>Rotate the image around the projector&apos;s axis</translation>
    </message>
    <message>
        <source>Orientation :</source>
        <translation>Orientation:</translation>
    </message>
    <message>
        <source>Champ de l&apos;objectif fisheye : 180° pour un domemaster, souvent 190 à 200° pour une caméra 360</source>
        <translation>Fisheye lens field of view: 180° for a domemaster, often 190 to 200° for a 360 camera</translation>
    </message>
    <message>
        <source>Objectif :</source>
        <translation>Lens:</translation>
    </message>
    <message>
        <source>Boule (vidéos sphériques)</source>
        <translation>Sphere (spherical videos)</translation>
    </message>
    <message>
        <source>Cette surface est une boule</source>
        <translation>This surface is a sphere</translation>
    </message>
    <message>
        <source>Cercle parfait</source>
        <translation>Perfect circle</translation>
    </message>
    <message>
        <source>Remettre un disque rond de toute la hauteur, centré</source>
        <translation>Reset to a round, full-height, centred disc</translation>
    </message>
    <message>
        <source>En pixels :</source>
        <translation>In pixels:</translation>
    </message>
    <message>
        <source>Point sélectionné</source>
        <translation>Selected point</translation>
    </message>
    <message>
        <source>Déplacer de 10 pixels au lieu d&apos;un</source>
        <translation>Move by 10 pixels instead of one</translation>
    </message>
    <message>
        <source>Monter d&apos;un pixel</source>
        <translation>Move up one pixel</translation>
    </message>
    <message>
        <source>Décaler d&apos;un pixel à gauche</source>
        <translation>Move left one pixel</translation>
    </message>
    <message>
        <source>Décaler d&apos;un pixel à droite</source>
        <translation>Move right one pixel</translation>
    </message>
    <message>
        <source>Descendre d&apos;un pixel</source>
        <translation>Move down one pixel</translation>
    </message>
    <message>
        <source>Remettre ce point à zéro</source>
        <translation>Reset this point</translation>
    </message>
    <message>
        <source>Sphériser (image plate)</source>
        <translation>Spherize (flat image)</translation>
    </message>
    <message>
        <source>Force :</source>
        <translation>Strength:</translation>
    </message>
    <message>
        <source>Média sphérique</source>
        <translation>Spherical media</translation>
    </message>
    <message>
        <source>Format du média. Un média sphérique n&apos;est plaqué que sur une surface réglée en boule ; ailleurs il passe tel quel par le warp.</source>
        <translation>Media format. Spherical media is only mapped onto a surface set as a sphere; elsewhere it goes through the warp unchanged.</translation>
    </message>
    <message>
        <source>Forme :</source>
        <translation>Shape:</translation>
    </message>
    <message>
        <source>Cylindre</source>
        <translation>Cylinder</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>Triangle</source>
        <translation>Triangle</translation>
    </message>
    <message>
        <source>Polygone</source>
        <translation>Polygon</translation>
    </message>
    <message>
        <source>Géométrie / Masque</source>
        <translation>Geometry / Mask</translation>
    </message>
    <message>
        <source>Masque :</source>
        <translation>Mask:</translation>
    </message>
    <message>
        <source>Selon la forme</source>
        <translation>From the shape</translation>
    </message>
    <message>
        <source>Depuis une image</source>
        <translation>From an image</translation>
    </message>
    <message>
        <source>Depuis une image : le blanc s&apos;affiche, le noir est masqué, le gris à moitié. L&apos;image est étirée à la résolution de la surface et enregistrée avec elle.</source>
        <translation>From an image: white is shown, black is masked, grey is half. The image is stretched to the surface resolution and saved with it.</translation>
    </message>
    <message>
        <source>Choisir une image…</source>
        <translation>Choose an image…</translation>
    </message>
    <message>
        <source>Choisir l&apos;image du masque</source>
        <translation>Choose the mask image</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>Ce fichier n&apos;est pas une image lisible.</source>
        <translation>This file is not a readable image.</translation>
    </message>
    <message>
        <source>Toute la surface, centrée : 100 % de large et de haut</source>
        <translation>The whole surface, centred: 100% wide and high</translation>
    </message>
    <message>
        <source>Masque</source>
        <translation>Mask</translation>
    </message>
    <message>
        <source>Aide au plaquage</source>
        <translation>Mapping aid</translation>
    </message>
    <message>
        <source>Fait entrer l&apos;image dans le masque. 0 % : l&apos;image reste normale. 100 % : elle remplit exactement la forme du masque. Sans effet sur une vidéo sphérique, déjà projetée dans la boule.</source>
        <translation>Fits the image into the mask. 0%: the image stays normal. 100%: it fills the mask shape exactly. No effect on a spherical video, already projected into the sphere.</translation>
    </message>
    <message>
        <source>Tout ce qui sort du masque est noir, quoi qu&apos;il arrive : le warp déforme l&apos;image, jamais le masque. Une vidéo sphérique est projetée dans une boule ou un cylindre.</source>
        <translation>Anything outside the mask is black, no matter what: the warp distorts the image, never the mask. A spherical video is projected into a sphere or a cylinder.</translation>
    </message>
    <message>
        <source>Côtés :</source>
        <translation>Sides:</translation>
    </message>
    <message>
        <source>Axe :</source>
        <translation>Axis:</translation>
    </message>
    <message>
        <source>Colonne (verticale)</source>
        <translation>Column (vertical)</translation>
    </message>
    <message>
        <source>Tube couché (horizontal)</source>
        <translation>Lying tube (horizontal)</translation>
    </message>
    <message>
        <source>Taille</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Largeur de la forme, en % de la largeur de la surface</source>
        <translation>Width of the shape, as % of the surface width</translation>
    </message>
    <message>
        <source>Hauteur de la forme, en % de la hauteur de la surface</source>
        <translation>Height of the shape, as % of the surface height</translation>
    </message>
    <message>
        <source>Garder le rapport entre largeur et hauteur quand on agrandit la forme</source>
        <translation>Keep the width-to-height ratio when enlarging the shape</translation>
    </message>
    <message>
        <source>Forme régulière</source>
        <translation>Regular shape</translation>
    </message>
    <message>
        <source>Cercle rond, carré, triangle équilatéral ou polygone régulier, de toute la hauteur, centré</source>
        <translation>Round circle, square, equilateral triangle or regular polygon, full height, centred</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Déplacer de 10 pixels (ou tourner de 10°) au lieu d&apos;un</source>
        <translation>Move by 10 pixels (or rotate by 10°) instead of one</translation>
    </message>
    <message>
        <source>Recentrer</source>
        <translation>Recentre</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>Rotation</translation>
    </message>
    <message>
        <source>Tourner d&apos;un degré vers la gauche</source>
        <translation>Rotate one degree to the left</translation>
    </message>
    <message>
        <source>Tourner d&apos;un degré vers la droite</source>
        <translation>Rotate one degree to the right</translation>
    </message>
    <message>
        <source>Rotation de la forme sur la sortie, pour suivre un objet posé de biais</source>
        <translation>Rotation of the shape on the output, to follow an object set at an angle</translation>
    </message>
    <message>
        <source>Déformer la grille en sphère, comme point de départ à affiner ensuite à la main</source>
        <translation>Warp the grid into a sphere, as a starting point to refine by hand afterwards</translation>
    </message>
    <message>
        <source>La grille a déjà été retouchée à la main.

La sphérisation repart d&apos;une grille plate : ces retouches seront perdues.</source>
        <translation>The grid has already been adjusted by hand.

Spherizing starts again from a flat grid: these adjustments will be lost.</translation>
    </message>
    <message>
        <source>Exporter la déformation…</source>
        <translation>Export warp…</translation>
    </message>
    <message>
        <source>Importer une déformation…</source>
        <translation>Import warp…</translation>
    </message>
    <message>
        <source>Exporter la déformation</source>
        <translation>Export warp</translation>
    </message>
    <message>
        <source>Importer une déformation</source>
        <translation>Import warp</translation>
    </message>
    <message>
        <source>Enregistrer cette grille de warp dans un fichier, pour la reposer sur un autre poste</source>
        <translation>Save this warp grid to a file, to apply it on another machine</translation>
    </message>
    <message>
        <source>Remplacer cette grille de warp par celle d&apos;un fichier</source>
        <translation>Replace this warp grid with the one from a file</translation>
    </message>
    <message>
        <source>Déformation Torvaline</source>
        <translation>Torvaline warp</translation>
    </message>
    <message>
        <source>Cette surface n&apos;a pas encore de grille de warp.</source>
        <translation>This surface does not have a warp grid yet.</translation>
    </message>
    <message>
        <source>points enregistrés.</source>
        <translation>points saved.</translation>
    </message>
    <message>
        <source>Remplacer la grille actuelle par</source>
        <translation>Replace the current grid with</translation>
    </message>
    <message>
        <source>points</source>
        <translation>points</translation>
    </message>
    <message>
        <source>La grille actuelle sera perdue.</source>
        <translation>The current grid will be lost.</translation>
    </message>
    <message>
        <source>Écriture impossible :</source>
        <translation>Cannot write:</translation>
    </message>
    <message>
        <source>Vue temporelle</source>
        <translation>Time view</translation>
    </message>
    <message>
        <source>cues</source>
        <translation>cues</translation>
    </message>
    <message>
        <source>Point d&apos;entrée</source>
        <translation>Entry point</translation>
    </message>
    <message>
        <source>Départ</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>🔒 Verrouillé</source>
        <translation>🔒 Locked</translation>
    </message>
    <message>
        <source>🔒 Verrouillé : déverrouiller pour modifier</source>
        <translation>🔒 Locked: unlock to edit</translation>
    </message>
    <message>
        <source>Sortie</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>⚠ Occupe le même écran qu&apos;une autre cue au même moment</source>
        <translation>⚠ Uses the same screen as another cue at the same time</translation>
    </message>
    <message>
        <source>⚠ Écrans partagés :</source>
        <translation>⚠ Shared screens:</translation>
    </message>
    <message>
        <source>conflit de sortie</source>
        <translation>output conflict</translation>
    </message>
    <message>
        <source>conflits de sortie</source>
        <translation>output conflicts</translation>
    </message>
    <message>
        <source>Temps cumulé</source>
        <translation>Cumulative time</translation>
    </message>
    <message>
        <source>Temps par bloc</source>
        <translation>Time per block</translation>
    </message>
    <message>
        <source>Règle continue : suppose chaque GO donné sans attendre, donc une durée MINIMALE</source>
        <translation>Continuous ruler: assumes every GO is given without waiting, hence a MINIMUM duration</translation>
    </message>
    <message>
        <source>Chaque bloc repart à zéro : aucun chiffre ne suppose quoi que ce soit</source>
        <translation>Each block restarts from zero: no figure assumes anything</translation>
    </message>
    <message>
        <source>Durée minimale</source>
        <translation>Minimum duration</translation>
    </message>
    <message>
        <source>Dézoomer</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>Zoomer</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Ajuster</source>
        <translation>Fit</translation>
    </message>
    <message>
        <source>Ajuster le zoom pour voir toute la conduite</source>
        <translation>Fit the zoom to see the whole cue list</translation>
    </message>
    <message>
        <source>⏱ Timeline</source>
        <translation>⏱ Timeline</translation>
    </message>
    <message>
        <source>Vue temporelle : voir les cues placées dans le temps</source>
        <translation>Time view: see the cues laid out in time</translation>
    </message>
    <message>
        <source>Aucune cue à placer sur la timeline</source>
        <translation>No cue to place on the timeline</translation>
    </message>
    <message>
        <source>Pre-wait</source>
        <translation>Pre-wait</translation>
    </message>
    <message>
        <source>Durée</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Conduite</source>
        <translation>Cue list</translation>
    </message>
    <message>
        <source>Désarmée : ne joue pas, et n&apos;occupe aucun temps</source>
        <translation>Disarmed: does not play, and takes up no time</translation>
    </message>
    <message>
        <source>Tirer : rogne l&apos;entrée sans déplacer la sortie</source>
        <translation>Drag: trims the start without moving the end</translation>
    </message>
    <message>
        <source>Tirer : change la durée</source>
        <translation>Drag: changes the duration</translation>
    </message>
    <message>
        <source>Glisser : décale le pre-wait de cette cue</source>
        <translation>Drag: shifts this cue&apos;s pre-wait</translation>
    </message>
    <message>
        <source>Entrées</source>
        <translation>Inputs</translation>
    </message>
    <message>
        <source>Entrée</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>Entrée:</source>
        <translation>Input:</translation>
    </message>
    <message>
        <source>Entrée vidéo</source>
        <translation>Video input</translation>
    </message>
    <message>
        <source>(aucune)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>(périphérique absent)</source>
        <translation>(device missing)</translation>
    </message>
    <message>
        <source>Aucune entrée configurée - voir Préférences &gt; Vidéo &gt; Entrées</source>
        <translation>No input configured - see Preferences &gt; Video &gt; Inputs</translation>
    </message>
    <message>
        <source>Entrées vidéo en direct (webcam, carte d&apos;acquisition, source NDI), utilisées par les cues In Video.</source>
        <translation>Live video inputs (webcam, capture card, NDI source), used by In Video cues.</translation>
    </message>
    <message>
        <source>Périphérique</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>Texte:</source>
        <translation>Text:</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>Police:</source>
        <translation>Font:</translation>
    </message>
    <message>
        <source>Gras</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>Italique</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>Souligné</source>
        <translation>Underline</translation>
    </message>
    <message>
        <source>Bas</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>Haut</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>Centre</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>Fondus:</source>
        <translation>Fades:</translation>
    </message>
    <message>
        <source>Couleur du texte:</source>
        <translation>Text colour:</translation>
    </message>
    <message>
        <source>Surlignage:</source>
        <translation>Highlight:</translation>
    </message>
    <message>
        <source>Fond:</source>
        <translation>Background:</translation>
    </message>
    <message>
        <source>(transparent si décoché)</source>
        <translation>(transparent if unchecked)</translation>
    </message>
    <message>
        <source>Importer des sous-titres (.srt)...</source>
        <translation>Import subtitles (.srt)...</translation>
    </message>
    <message>
        <source>Aucun sous-titre trouvé dans ce fichier.</source>
        <translation>No subtitles found in this file.</translation>
    </message>
    <message>
        <source>Sous-titres importés :</source>
        <translation>Subtitles imported:</translation>
    </message>
    <message>
        <source>Impossible d&apos;importer :</source>
        <translation>Cannot import:</translation>
    </message>
    <message>
        <source>Tous les fichiers</source>
        <translation>All files</translation>
    </message>
    <message>
        <source>In</source>
        <translation>In</translation>
    </message>
    <message>
        <source>Out</source>
        <translation>Out</translation>
    </message>
    <message>
        <source>Entrée audio</source>
        <translation>Audio input</translation>
    </message>
    <message>
        <source>(entrée supprimée)</source>
        <translation>(input deleted)</translation>
    </message>
    <message>
        <source>Aucune entrée configurée - voir Préférences &gt; Audio &gt; Entrées</source>
        <translation>No input configured - see Preferences &gt; Audio &gt; Inputs</translation>
    </message>
    <message>
        <source>Entrées audio en direct (carte son, Dante, source NDI), utilisées par les cues In Audio.</source>
        <translation>Live audio inputs (sound card, Dante, NDI source), used by In Audio cues.</translation>
    </message>
    <message>
        <source>Nombre de canaux capturés (les N premiers du périphérique)</source>
        <translation>Number of channels captured (the device&apos;s first N)</translation>
    </message>
    <message>
        <source>(auto)</source>
        <translation>(auto)</translation>
    </message>
    <message>
        <source>(audio du flux NDI)</source>
        <translation>(NDI stream audio)</translation>
    </message>
    <message>
        <source>Synchro A/V : négatif = retarder l&apos;image (source dont le son arrive après l&apos;image, ex. app NDI de téléphone), positif = retarder le son. Retarder l&apos;image consomme de la mémoire.</source>
        <translation>A/V sync: negative = delay the picture (for a source whose sound arrives after the picture, e.g. a phone NDI app), positive = delay the sound. Delaying the picture uses memory.</translation>
    </message>
    <message>
        <source>Actualiser les périphériques</source>
        <translation>Refresh devices</translation>
    </message>
    <message>
        <source>Noir en dehors de la zone projetée (masque le bureau)</source>
        <translation>Black outside the projected area (hides the desktop)</translation>
    </message>
    <message>
        <source>Tester</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Lancer cette cue pour l&apos;essayer (ne déplace pas le playhead)</source>
        <translation>Run this cue to try it out (does not move the playhead)</translation>
    </message>
    <message>
        <source>Arrêter le test</source>
        <translation>Stop test</translation>
    </message>
    <message>
        <source>Aucun fichier de log n&apos;a été trouvé pour le moment.</source>
        <translation>No log file has been found yet.</translation>
    </message>
    <message>
        <source>Aucun log</source>
        <translation>No log</translation>
    </message>
    <message>
        <source>Clients connectés et niveaux d&apos;accès</source>
        <translation>Connected clients and access levels</translation>
    </message>
    <message>
        <source>Configurer les surfaces vidéo de l&apos;hôte</source>
        <translation>Configure the host&apos;s video surfaces</translation>
    </message>
    <message>
        <source>Connexion refusée : l&apos;hôte utilise la version {host} de Torvaline, cette machine la version {client}. Les deux machines doivent utiliser exactement la même version pour rejoindre une session.</source>
        <translation>Connection refused: the host is running Torvaline version {host}, this machine version {client}. Both machines must run exactly the same version to join a session.</translation>
    </message>
    <message>
        <source>Contrôle</source>
        <translation>Control</translation>
    </message>
    <message>
        <source>Contrôle (GO/Stop)</source>
        <translation>Control (GO/Stop)</translation>
    </message>
    <message>
        <source>Coworking</source>
        <translation>Coworking</translation>
    </message>
    <message>
        <source>Coworking : nouvelle connexion</source>
        <translation>Coworking: new connection</translation>
    </message>
    <message>
        <source>Impossible de créer le fichier de diagnostic : </source>
        <translation>Unable to create the diagnostic file: </translation>
    </message>
    <message>
        <source>Indisponible en mode client : les préférences locales ne s&apos;appliquent pas ici, utilisez &quot;Routing distant&quot; pour régler l&apos;hôte.</source>
        <translation>Unavailable in client mode: local preferences do not apply here, use &quot;Remote routing&quot; to configure the host.</translation>
    </message>
    <message>
        <source>Lecture seule</source>
        <translation>Read only</translation>
    </message>
    <message>
        <source>Opacité :</source>
        <translation>Opacity:</translation>
    </message>
    <message>
        <source>Refuser</source>
        <translation>Refuse</translation>
    </message>
    <message>
        <source>« {name} » ({machine}) souhaite rejoindre la session.
Quel niveau d&apos;accès lui accorder ?</source>
        <translation>&quot;{name}&quot; ({machine}) wants to join the session.
What access level should it be given?</translation>
    </message>
    <message>
        <source>Édition</source>
        <translation>Editing</translation>
    </message>
    <message>
        <source>Édition complète</source>
        <translation>Full editing</translation>
    </message>
    <message>
        <source>👥 Collaborateurs</source>
        <translation>👥 Collaborators</translation>
    </message>
    <message>
        <source>🖥 Routing distant</source>
        <translation>🖥 Remote routing</translation>
    </message>
    <message>
        <source>Réessayer automatiquement après</source>
        <translation>Retry automatically after</translation>
    </message>
    <message>
        <source>Flux direct</source>
        <translation>Live stream</translation>
    </message>
    <message>
        <source>Surface :</source>
        <translation>Surface:</translation>
    </message>
    <message>
        <source>Aucune URL de flux assignée - la cue ne peut pas être lancée</source>
        <translation>No stream URL assigned - the cue cannot be run</translation>
    </message>
    <message>
        <source>Pan gauche</source>
        <translation>Pan left</translation>
    </message>
    <message>
        <source>Pan droite</source>
        <translation>Pan right</translation>
    </message>
    <message>
        <source>Tilt haut</source>
        <translation>Tilt up</translation>
    </message>
    <message>
        <source>Tilt bas</source>
        <translation>Tilt down</translation>
    </message>
    <message>
        <source>Arrêter le mouvement</source>
        <translation>Stop movement</translation>
    </message>
    <message>
        <source>Zoom avant</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Zoom arrière</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>Arrêter le zoom</source>
        <translation>Stop zoom</translation>
    </message>
    <message>
        <source>Position home</source>
        <translation>Home position</translation>
    </message>
    <message>
        <source>Rappeler un preset (n°1)</source>
        <translation>Recall a preset (no. 1)</translation>
    </message>
    <message>
        <source>Enregistrer un preset (n°1)</source>
        <translation>Store a preset (no. 1)</translation>
    </message>
    <message>
        <source>Adresse caméra</source>
        <translation>Camera address</translation>
    </message>
    <message>
        <source>Vitesse tilt :</source>
        <translation>Tilt speed:</translation>
    </message>
    <message>
        <source>Preset n° :</source>
        <translation>Preset no.:</translation>
    </message>
    <message>
        <source>Vitesse pan :</source>
        <translation>Pan speed:</translation>
    </message>
    <message>
        <source>Caméra :</source>
        <translation>Camera:</translation>
    </message>
    <message>
        <source>Vitesse zoom :</source>
        <translation>Zoom speed:</translation>
    </message>
    <message>
        <source>Aucune caméra assignée - la cue ne peut pas être lancée</source>
        <translation>No camera assigned - the cue cannot be run</translation>
    </message>
    <message>
        <source>Caméras PTZ patchées en VISCA-over-IP. Une cue VISCA choisit l&apos;une d&apos;entre elles et une commande (pan/tilt/zoom, presets).</source>
        <translation>PTZ cameras patched via VISCA-over-IP. A VISCA cue picks one of them and a command (pan/tilt/zoom, presets).</translation>
    </message>
    <message>
        <source>Exporte les réglages indépendants du matériel (thème, langue, patchs OSC, serveurs OSC/MCP, raccourcis clavier...) vers un fichier - pour sauvegarder ou migrer vers une autre machine. N&apos;inclut jamais les écrans, cartes son ou surfaces vidéo propres à cette installation.</source>
        <translation>Exports hardware-independent settings (theme, language, OSC patches, OSC/MCP servers, keyboard shortcuts...) to a file - for backup or migration to another machine. Never includes the screens, sound cards or video surfaces specific to this installation.</translation>
    </message>
    <message>
        <source>Molette = zoom  |  point central (carré) = toute la surface  |  clic-glisser ou flèches (+Shift = 10px)  |  vert = déplacé  |  orange = sélectionné</source>
        <translation>Wheel = zoom  |  centre point (square) = whole surface  |  click-drag or arrows (+Shift = 10px)  |  green = moved  |  orange = selected</translation>
    </message>
    <message>
        <source>Profil</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Chemin service</source>
        <translation>Service path</translation>
    </message>
    <message>
        <source>Utilisateur</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Preset (jeton) :</source>
        <translation>Preset (token):</translation>
    </message>
    <message>
        <source>Caméras PTZ patchées via le service ONVIF (SOAP/WS-Security). Une cue ONVIF choisit l&apos;une d&apos;entre elles et une commande.</source>
        <translation>PTZ cameras patched via the ONVIF service (SOAP/WS-Security). An ONVIF cue picks one of them and a command.</translation>
    </message>
    <message>
        <source>Protocole</source>
        <translation>Protocol</translation>
    </message>
    <message>
        <source>Banque</source>
        <translation>Bank</translation>
    </message>
    <message>
        <source>Passcode</source>
        <translation>Passcode</translation>
    </message>
    <message>
        <source>Groupe vide - ne contient aucune cue à lancer</source>
        <translation>Empty group - contains no cue to run</translation>
    </message>
    <message>
        <source>Glisser  |  Double-clic pour réinitialiser</source>
        <translation>Drag  |  Double-click to reset</translation>
    </message>
    <message>
        <source>optionnel</source>
        <translation>optional</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Interface source</source>
        <translation>Source interface</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Mot de passe</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Défini, masqué</source>
        <translation>Set, hidden</translation>
    </message>
    <message>
        <source>Aucun</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Saisir une nouvelle valeur pour remplacer celle de l&apos;hôte. Laissé vide, la valeur de l&apos;hôte est conservée. Elle ne s&apos;efface que sur la machine hôte.</source>
        <translation>Enter a new value to replace the host&apos;s. Left empty, the host&apos;s value is kept. It can only be cleared on the host machine.</translation>
    </message>
    <message>
        <source>Statut</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Interroger</source>
        <translation>Query</translation>
    </message>
    <message>
        <source>Interrogation...</source>
        <translation>Querying...</translation>
    </message>
    <message>
        <source>Fabricant</source>
        <translation>Manufacturer</translation>
    </message>
    <message>
        <source>Modèle</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>Classe PJLink</source>
        <translation>PJLink class</translation>
    </message>
    <message>
        <source>Alimentation</source>
        <translation>Power</translation>
    </message>
    <message>
        <source>Entrée active</source>
        <translation>Active input</translation>
    </message>
    <message>
        <source>Shutter/mute</source>
        <translation>Shutter/mute</translation>
    </message>
    <message>
        <source>Lampe(s)</source>
        <translation>Lamp(s)</translation>
    </message>
    <message>
        <source>Erreurs</source>
        <translation>Errors</translation>
    </message>
    <message>
        <source>aucune</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Dernière interrogation</source>
        <translation>Last query</translation>
    </message>
    <message>
        <source>Aucune destination saisie pour cette ligne.</source>
        <translation>No destination entered for this row.</translation>
    </message>
    <message>
        <source>Vidéoprojecteur injoignable :</source>
        <translation>Projector unreachable:</translation>
    </message>
    <message>
        <source>État du vidéoprojecteur</source>
        <translation>Projector status</translation>
    </message>
    <message>
        <source>Vidéoprojecteurs PJLink patchés sur la machine hôte. Les modifications sont envoyées à l&apos;hôte et s&apos;appliquent pour tout le monde.</source>
        <translation>PJLink projectors patched on the host machine. Changes are sent to the host and apply for everyone.</translation>
    </message>
    <message>
        <source>Vidéoprojecteurs PJLink patchés. Une cue PJLink choisit l&apos;un d&apos;entre eux et une commande.</source>
        <translation>Patched PJLink projectors. A PJLink cue picks one of them and a command.</translation>
    </message>
    <message>
        <source>Listes de cues</source>
        <translation>Cue lists</translation>
    </message>
    <message>
        <source>Renommer</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>Nouvelle cue list</source>
        <translation>New cue list</translation>
    </message>
    <message>
        <source>Suppression impossible</source>
        <translation>Cannot delete</translation>
    </message>
    <message>
        <source>La cue list principale ne peut pas être supprimée.</source>
        <translation>The main cue list cannot be deleted.</translation>
    </message>
    <message>
        <source>Supprimer la cue list</source>
        <translation>Delete cue list</translation>
    </message>
    <message>
        <source>Supprimer définitivement « {name} » ?</source>
        <translation>Permanently delete &quot;{name}&quot;?</translation>
    </message>
    <message>
        <source>(liste courante)</source>
        <translation>(current list)</translation>
    </message>
    <message>
        <source>(introuvable)</source>
        <translation>(not found)</translation>
    </message>
    <message>
        <source>Cue list :</source>
        <translation>Cue list:</translation>
    </message>
    <message>
        <source>Sauvegarde des réglages</source>
        <translation>Settings backup</translation>
    </message>
    <message>
        <source>Diagnostic</source>
        <translation>Diagnostics</translation>
    </message>
    <message>
        <source>Mode diagnostic avancé</source>
        <translation>Advanced diagnostic mode</translation>
    </message>
    <message>
        <source>Sauvegarde automatique</source>
        <translation>Autosave</translation>
    </message>
    <message>
        <source>Enregistrer automatiquement le projet après une modification</source>
        <translation>Automatically save the project after a change</translation>
    </message>
    <message>
        <source>Délai après la dernière modification :</source>
        <translation>Delay after the last change:</translation>
    </message>
    <message>
        <source>Sauvegarde automatique : {nom}</source>
        <translation>Autosave: {nom}</translation>
    </message>
    <message>
        <source>Sauvegarde automatique impossible : {erreur}</source>
        <translation>Autosave failed: {erreur}</translation>
    </message>
    <message>
        <source>Confidentialité</source>
        <translation>Privacy</translation>
    </message>
    <message>
        <source>Envoyer des statistiques d&apos;utilisation anonymes</source>
        <translation>Send anonymous usage statistics</translation>
    </message>
    <message>
        <source>Une fois par jour au plus, sans aucun identifiant : la version, le système, la langue, l&apos;état de quelques réglages et les types de cues présents dans vos projets. Jamais de nom de projet ni de fichier. Cela nous aide à savoir ce qui sert vraiment.</source>
        <translation>At most once a day, with no identifier at all: the version, the system, the language, the state of a few settings and the types of cues in your projects. Never a project or file name. This helps us know what is really used.</translation>
    </message>
    <message>
        <source>En savoir plus</source>
        <translation>Learn more</translation>
    </message>
    <message>
        <source>Enregistre des informations techniques supplémentaires dans les logs (menu ? &gt; Aide &gt; Générer un fichier de diagnostic) en cas de problème réseau ou de coworking. Désactivé par défaut pour ne pas alourdir les logs inutilement - à activer seulement si le support vous le demande, avant de reproduire le problème.</source>
        <translation>Records additional technical information in the logs (menu ? &gt; Help &gt; Generate a diagnostic file) in case of network or coworking problems. Off by default to avoid bloating the logs needlessly - only enable it if support asks you to, before reproducing the problem.</translation>
    </message>
    <message>
        <source>Exporter les réglages...</source>
        <translation>Export settings...</translation>
    </message>
    <message>
        <source>Importer les réglages...</source>
        <translation>Import settings...</translation>
    </message>
    <message>
        <source>Exporter les réglages indépendants du matériel (thème, langue, patchs OSC, serveurs OSC/MCP, raccourcis clavier...) vers un fichier - pour sauvegarder ou migrer vers une autre machine. N&apos;inclut jamais les écrans, cartes son ou surfaces vidéo propres à cette installation.</source>
        <translation>Export hardware-independent settings (theme, language, OSC patches, OSC/MCP servers, keyboard shortcuts...) to a file - for backup or migration to another machine. Never includes the screens, sound cards or video surfaces specific to this installation.</translation>
    </message>
    <message>
        <source>Exporter les réglages</source>
        <translation>Export settings</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Réglages exportés.</source>
        <translation>Settings exported.</translation>
    </message>
    <message>
        <source>Échec de l&apos;export : {error}</source>
        <translation>Export failed: {error}</translation>
    </message>
    <message>
        <source>Importer les réglages</source>
        <translation>Import settings</translation>
    </message>
    <message>
        <source>Ceci va remplacer les réglages actuels (hors matériel : écrans, cartes son, surfaces vidéo). Continuer ?</source>
        <translation>This will replace the current settings (except hardware: screens, sound cards, video surfaces). Continue?</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Réglages importés. Ferme et rouvre les Préférences pour voir les changements.</source>
        <translation>Settings imported. Close and reopen Preferences to see the changes.</translation>
    </message>
    <message>
        <source>Échec de l&apos;import : {error}</source>
        <translation>Import failed: {error}</translation>
    </message>
    <message>
        <source>Un clic sur une cue cale aussi le playhead dessus</source>
        <translation>Clicking a cue also sets the playhead on it</translation>
    </message>
    <message>
        <source>Par défaut, cliquer sur une cue ouvre juste son édition dans l&apos;inspecteur - il faut Set Head ou un double-clic pour caler le playhead dessus. Active cette option pour que le simple clic fasse les deux à la fois.</source>
        <translation>By default, clicking a cue just opens it for editing in the inspector - you need Set Head or a double-click to set the playhead on it. Enable this option so that a single click does both at once.</translation>
    </message>
    <message>
        <source>Cue-list</source>
        <translation>Cue list</translation>
    </message>
    <message>
        <source>Grouper la sélection</source>
        <translation>Group selection</translation>
    </message>
    <message>
        <source>Type de groupe :</source>
        <translation>Group type:</translation>
    </message>
    <message>
        <source>Playlist (séquentiel)</source>
        <translation>Playlist (sequential)</translation>
    </message>
    <message>
        <source>Simultané (tout en même temps)</source>
        <translation>Simultaneous (all at once)</translation>
    </message>
    <message>
        <source>Groupe</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Séquence - Mode scène (X1), aller au step</source>
        <translation>Sequence - Stage mode (X1), go to step</translation>
    </message>
    <message>
        <source>Séquence - Mode prépa (X2), aller au step</source>
        <translation>Sequence - Preset mode (X2), go to step</translation>
    </message>
    <message>
        <source>Submaster - Kill (n°)</source>
        <translation>Submaster - Kill (no.)</translation>
    </message>
    <message>
        <source>Submaster - Niveau (mode phase, 0.0–1.0)</source>
        <translation>Submaster - Level (phase mode, 0.0–1.0)</translation>
    </message>
    <message>
        <source>Submaster - Mode (1=Temps, 2=Flash, 3=Inhibit)</source>
        <translation>Submaster - Mode (1=Time, 2=Flash, 3=Inhibit)</translation>
    </message>
    <message>
        <source>Submaster - Solo prioritaire (0/1)</source>
        <translation>Submaster - Priority solo (0/1)</translation>
    </message>
    <message>
        <source>Pad - Chiffre (0–9)</source>
        <translation>Pad - Digit (0–9)</translation>
    </message>
    <message>
        <source>Pad - Point décimal</source>
        <translation>Pad - Decimal point</translation>
    </message>
    <message>
        <source>Pad - CHANNEL</source>
        <translation>Pad - CHANNEL</translation>
    </message>
    <message>
        <source>Pad - LEVEL</source>
        <translation>Pad - LEVEL</translation>
    </message>
    <message>
        <source>Pad - THRU</source>
        <translation>Pad - THRU</translation>
    </message>
    <message>
        <source>Pad - Plus (+)</source>
        <translation>Pad - Plus (+)</translation>
    </message>
    <message>
        <source>Pad - Moins (-)</source>
        <translation>Pad - Minus (-)</translation>
    </message>
    <message>
        <source>Pad - Plus % </source>
        <translation>Pad - Plus % </translation>
    </message>
    <message>
        <source>Pad - Moins %</source>
        <translation>Pad - Minus %</translation>
    </message>
    <message>
        <source>Pad - ALL (tout sélectionner)</source>
        <translation>Pad - ALL (select all)</translation>
    </message>
    <message>
        <source>Pad - Clone (dupliquer la sélection)</source>
        <translation>Pad - Clone (duplicate selection)</translation>
    </message>
    <message>
        <source>Pad - Inv (inverser la sélection)</source>
        <translation>Pad - Inv (invert selection)</translation>
    </message>
    <message>
        <source>Pad - Saisie de texte</source>
        <translation>Pad - Text entry</translation>
    </message>
    <message>
        <source>Pad - Update (raccourci Update)</source>
        <translation>Pad - Update (Update shortcut)</translation>
    </message>
    <message>
        <source>Pad - Record (raccourci Record)</source>
        <translation>Pad - Record (Record shortcut)</translation>
    </message>
    <message>
        <source>Pad - Sélectionner un submaster (n°)</source>
        <translation>Pad - Select a submaster (no.)</translation>
    </message>
    <message>
        <source>Pad - Charger une palette (n°)</source>
        <translation>Pad - Load a palette (no.)</translation>
    </message>
    <message>
        <source>Pad - Mettre à jour la palette</source>
        <translation>Pad - Update the palette</translation>
    </message>
    <message>
        <source>Pad - Enregistrer une palette</source>
        <translation>Pad - Record a palette</translation>
    </message>
    <message>
        <source>Pad - Buffer annulaire suivant</source>
        <translation>Pad - Next ring buffer</translation>
    </message>
    <message>
        <source>Pad - Buffer annulaire précédent</source>
        <translation>Pad - Previous ring buffer</translation>
    </message>
    <message>
        <source>Forçage - Freeze (état explicite 0/1)</source>
        <translation>Override - Freeze (explicit state 0/1)</translation>
    </message>
    <message>
        <source>Forçage - Blackout (état explicite 0/1)</source>
        <translation>Override - Blackout (explicit state 0/1)</translation>
    </message>
    <message>
        <source>Patch - Ouvrir la fenêtre patch</source>
        <translation>Patch - Open the patch window</translation>
    </message>
    <message>
        <source>Patch - Demander un niveau (0–255)</source>
        <translation>Patch - Request a level (0–255)</translation>
    </message>
    <message>
        <source>Patch - Afficher un niveau (n°)</source>
        <translation>Patch - Show a level (no.)</translation>
    </message>
    <message>
        <source>Patch - Chiffre (0–9)</source>
        <translation>Patch - Digit (0–9)</translation>
    </message>
    <message>
        <source>Patch - Point décimal</source>
        <translation>Patch - Decimal point</translation>
    </message>
    <message>
        <source>Patch - Chiffres saisis</source>
        <translation>Patch - Digits entered</translation>
    </message>
    <message>
        <source>Patch - Effacer</source>
        <translation>Patch - Clear</translation>
    </message>
    <message>
        <source>Patch - Plage (THRU)</source>
        <translation>Patch - Range (THRU)</translation>
    </message>
    <message>
        <source>Patch - Suivant</source>
        <translation>Patch - Next</translation>
    </message>
    <message>
        <source>Patch - Précédent</source>
        <translation>Patch - Previous</translation>
    </message>
    <message>
        <source>Patch - Afficher un canal (n°)</source>
        <translation>Patch - Show a channel (no.)</translation>
    </message>
    <message>
        <source>Patch - Afficher un dimmer patché (n°)</source>
        <translation>Patch - Show a patched dimmer (no.)</translation>
    </message>
    <message>
        <source>Patch - Basculer dimmer/canal (0/1)</source>
        <translation>Patch - Toggle dimmer/channel (0/1)</translation>
    </message>
    <message>
        <source>Patch - Ajouter un patch</source>
        <translation>Patch - Add a patch</translation>
    </message>
    <message>
        <source>Patch - Supprimer un patch</source>
        <translation>Patch - Delete a patch</translation>
    </message>
    <message>
        <source>Patch - Tester un canal (0/1)</source>
        <translation>Patch - Test a channel (0/1)</translation>
    </message>
    <message>
        <source>Patch - Tester un dimmer (0/1)</source>
        <translation>Patch - Test a dimmer (0/1)</translation>
    </message>
    <message>
        <source>Device - Paramètre 8 bits (générique)</source>
        <translation>Device - 8-bit parameter (generic)</translation>
    </message>
    <message>
        <source>Device - Paramètre 16 bits (générique)</source>
        <translation>Device - 16-bit parameter (generic)</translation>
    </message>
    <message>
        <source>Device - Pan/Tilt (XY, 0.0–1.0 chacun)</source>
        <translation>Device - Pan/Tilt (XY, 0.0–1.0 each)</translation>
    </message>
    <message>
        <source>N° submaster (à tuer)</source>
        <translation>Submaster no. (to kill)</translation>
    </message>
    <message>
        <source>Mode (1–2–3)</source>
        <translation>Mode (1–2–3)</translation>
    </message>
    <message>
        <source>Solo (0/1)</source>
        <translation>Solo (0/1)</translation>
    </message>
    <message>
        <source>Chiffre (0–9)</source>
        <translation>Digit (0–9)</translation>
    </message>
    <message>
        <source>Texte</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>N° de palette</source>
        <translation>Palette no.</translation>
    </message>
    <message>
        <source>État (0/1)</source>
        <translation>State (0/1)</translation>
    </message>
    <message>
        <source>N°</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Valeur</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>N° canal</source>
        <translation>Channel no.</translation>
    </message>
    <message>
        <source>N° dimmer</source>
        <translation>Dimmer no.</translation>
    </message>
    <message>
        <source>Mode (0/1)</source>
        <translation>Mode (0/1)</translation>
    </message>
    <message>
        <source>N° device</source>
        <translation>Device no.</translation>
    </message>
    <message>
        <source>Chemin paramètre (ex: COLOUR/RED)</source>
        <translation>Parameter path (e.g. COLOUR/RED)</translation>
    </message>
    <message>
        <source>Valeur (0–255)</source>
        <translation>Value (0–255)</translation>
    </message>
    <message>
        <source>Valeur (0–65535)</source>
        <translation>Value (0–65535)</translation>
    </message>
    <message>
        <source>Pan (0.0–1.0)</source>
        <translation>Pan (0.0–1.0)</translation>
    </message>
    <message>
        <source>Tilt (0.0–1.0)</source>
        <translation>Tilt (0.0–1.0)</translation>
    </message>
    <message>
        <source>Point sélectionné :</source>
        <translation>Selected point:</translation>
    </message>
    <message>
        <source>✓ Jeton copié dans le presse-papiers</source>
        <translation>✓ Token copied to the clipboard</translation>
    </message>
    <message>
        <source>⚠ Ce protocole n&apos;a ni mot de passe ni chiffrement : toute machine pouvant atteindre ce port peut envoyer des commandes. Désactivez le serveur quand vous ne l&apos;utilisez pas.</source>
        <translation>⚠ This protocol has neither password nor encryption: any machine that can reach this port can send commands. Disable the server when you are not using it.</translation>
    </message>
    <message>
        <source>⚠ « Toutes les interfaces » : accessible depuis tout le réseau, pas seulement cette machine. À réserver à un réseau de confiance.</source>
        <translation>⚠ &quot;All interfaces&quot;: reachable from the whole network, not just this machine. Keep it for a trusted network.</translation>
    </message>
    <message>
        <source>⚠ Ce jeton transite en clair sur le réseau (pas de chiffrement). Désactivez le serveur quand vous ne l&apos;utilisez pas.</source>
        <translation>⚠ This token travels over the network in clear text (no encryption). Disable the server when you are not using it.</translation>
    </message>
    <message>
        <source>Réveil des lucioles...</source>
        <translation>Waking up the fireflies...</translation>
    </message>
    <message>
        <source>Dépoussiérage du gaffer...</source>
        <translation>Dusting off the gaffer...</translation>
    </message>
    <message>
        <source>Négociation avec le projecteur récalcitrant...</source>
        <translation>Negotiating with the stubborn projector...</translation>
    </message>
    <message>
        <source>Recherche de la télécommande perdue...</source>
        <translation>Looking for the lost remote...</translation>
    </message>
    <message>
        <source>Câblage anti-spaghetti...</source>
        <translation>Untangling the cable spaghetti...</translation>
    </message>
    <message>
        <source>Réassurance du stagiaire...</source>
        <translation>Reassuring the intern...</translation>
    </message>
    <message>
        <source>Comptage des scotchs au sol...</source>
        <translation>Counting the spike marks...</translation>
    </message>
    <message>
        <source>Vérification qu&apos;il reste du café...</source>
        <translation>Checking there&apos;s still coffee...</translation>
    </message>
    <message>
        <source>Chasse aux boucles Larsen...</source>
        <translation>Hunting feedback loops...</translation>
    </message>
    <message>
        <source>Polissage de la boule à facettes...</source>
        <translation>Polishing the mirror ball...</translation>
    </message>
    <message>
        <source>Négociation avec la prise multiple...</source>
        <translation>Negotiating with the power strip...</translation>
    </message>
    <message>
        <source>Recomptage des mousquetons...</source>
        <translation>Recounting the carabiners...</translation>
    </message>
    <message>
        <source>Réveil du groupe électrogène...</source>
        <translation>Waking up the generator...</translation>
    </message>
    <message>
        <source>Débogage du brouillard artificiel...</source>
        <translation>Debugging the haze machine...</translation>
    </message>
    <message>
        <source>Repérage du bouton GO...</source>
        <translation>Locating the GO button...</translation>
    </message>
    <message>
        <source>Motivation des enceintes...</source>
        <translation>Motivating the speakers...</translation>
    </message>
    <message>
        <source>Étirage avant le noir salle...</source>
        <translation>Stretching before house lights out...</translation>
    </message>
    <message>
        <source>Vérification des piles de la télécommande...</source>
        <translation>Checking the remote&apos;s batteries...</translation>
    </message>
    <message>
        <source>Test du fameux bouton qui grésille...</source>
        <translation>Testing that famous crackling button...</translation>
    </message>
    <message>
        <source>Réconciliation avec le patch DMX...</source>
        <translation>Making peace with the DMX patch...</translation>
    </message>
    <message>
        <source>Prière pour que le Wi-Fi tienne...</source>
        <translation>Praying the Wi-Fi holds up...</translation>
    </message>
    <message>
        <source>Chasse aux gremlins dans la régie...</source>
        <translation>Hunting gremlins in the control booth...</translation>
    </message>
    <message>
        <source>Calibrage du café du régisseur...</source>
        <translation>Calibrating the stage manager&apos;s coffee...</translation>
    </message>
    <message>
        <source>Repassage du plan de feu...</source>
        <translation>Ironing the lighting plot...</translation>
    </message>
    <message>
        <source>Réveil en douceur du vidéoprojecteur...</source>
        <translation>Gently waking the projector...</translation>
    </message>
    <message>
        <source>Vérification qu&apos;on n&apos;a pas inversé Gauche/Droite...</source>
        <translation>Checking we didn&apos;t swap Left/Right...</translation>
    </message>
    <message>
        <source>Recherche du bon adaptateur HDMI...</source>
        <translation>Looking for the right HDMI adapter...</translation>
    </message>
    <message>
        <source>Synchronisation avec la lune...</source>
        <translation>Syncing with the moon...</translation>
    </message>
    <message>
        <source>Écoute du silence avant le show...</source>
        <translation>Listening to the silence before the show...</translation>
    </message>
    <message>
        <source>Dernier tour de blackout...</source>
        <translation>One last blackout run...</translation>
    </message>
    <message>
        <source>Envoi d&apos;ondes positives au serveur...</source>
        <translation>Sending good vibes to the server...</translation>
    </message>
    <message>
        <source>Débriefing avec les machinistes...</source>
        <translation>Debriefing with the stagehands...</translation>
    </message>
    <message>
        <source>Question existentielle : GO ou pas GO...</source>
        <translation>Existential question: GO or no GO...</translation>
    </message>
    <message>
        <source>Réglage fin du bouton panique...</source>
        <translation>Fine-tuning the panic button...</translation>
    </message>
    <message>
        <source>Vérification que personne n&apos;a débranché...</source>
        <translation>Checking nobody unplugged anything...</translation>
    </message>
    <message>
        <source>Rituel porte-bonheur avant le lever de rideau...</source>
        <translation>Good-luck ritual before curtain up...</translation>
    </message>
    <message>
        <source>Chargement du café de secours...</source>
        <translation>Loading the backup coffee...</translation>
    </message>
    <message>
        <source>OSC actif - {host}:{port}</source>
        <translation>OSC active - {host}:{port}</translation>
    </message>
    <message>
        <source>OSC désactivé</source>
        <translation>OSC disabled</translation>
    </message>
    <message>
        <source>MCP actif - {host}:{port}</source>
        <translation>MCP active - {host}:{port}</translation>
    </message>
    <message>
        <source>MCP désactivé</source>
        <translation>MCP disabled</translation>
    </message>
    <message>
        <source>✓ Jeton régénéré - l&apos;ancien jeton n&apos;est plus valide</source>
        <translation>✓ Token regenerated - the old token is no longer valid</translation>
    </message>
    <message>
        <source>Double-cliquer sur un enfant dans la cue list pour l&apos;éditer.</source>
        <translation>Double-click a child in the cue list to edit it.</translation>
    </message>
    <message>
        <source>Aperçu :</source>
        <translation>Preview:</translation>
    </message>
    <message>
        <source>valeurs séparées par des espaces</source>
        <translation>space-separated values</translation>
    </message>
    <message>
        <source>Stopper la cue quand terminé</source>
        <translation>Stop the cue when finished</translation>
    </message>
    <message>
        <source>Cue cible :</source>
        <translation>Target cue:</translation>
    </message>
    <message>
        <source>Durée :</source>
        <translation>Duration:</translation>
    </message>
    <message>
        <source>Échelle X/Y :</source>
        <translation>X/Y scale:</translation>
    </message>
    <message>
        <source>Coworking : versions différentes, connexion refusée</source>
        <translation>Coworking: different versions, connection refused</translation>
    </message>
    <message>
        <source>Coworking : connexion refusée par l&apos;hôte</source>
        <translation>Coworking: connection refused by the host</translation>
    </message>
    <message>
        <source>Copier master + 10 canaux → disponible dans le Mixer Routing des cues</source>
        <translation>Copy master + 10 channels → available in the cues&apos; Mixer Routing</translation>
    </message>
    <message>
        <source>Résolution:</source>
        <translation>Resolution:</translation>
    </message>
    <message>
        <source>Bézier</source>
        <translation>Bézier</translation>
    </message>
    <message>
        <source>0.0 = pas de blend  |  1.0 = blend complet sur ce bord</source>
        <translation>0.0 = no blend  |  1.0 = full blend on this edge</translation>
    </message>
    <message>
        <source>Empêche le déclenchement accidentel de deux GO consécutifs trop rapprochés.
Si GO est déclenché avant la fin du délai, il est ignoré.</source>
        <translation>Prevents two consecutive GOs fired too close together by accident.
If GO is fired before the delay is over, it is ignored.</translation>
    </message>
    <message>
        <source>En mode fondu : le volume descend à -∞ dB et l&apos;opacité à 0
sur la durée configurée, puis tout s&apos;arrête.</source>
        <translation>In fade mode: the volume goes down to -∞ dB and the opacity to 0
over the configured duration, then everything stops.</translation>
    </message>
    <message>
        <source>Chaque sortie nommée correspond à une interface physique.
Les patch channels lui seront assignés dans l&apos;onglet Patch.</source>
        <translation>Each named output corresponds to a physical interface.
Patch channels are assigned to it in the Patch tab.</translation>
    </message>
    <message>
        <source>(Sortie par défaut du système)</source>
        <translation>(System default output)</translation>
    </message>
    <message>
        <source>Cocher pour router un canal patch vers une sortie audio.</source>
        <translation>Check to route a patch channel to an audio output.</translation>
    </message>
    <message>
        <source>Nommez chaque sortie physique.
Les surfaces y feront référence par ce nom.</source>
        <translation>Name each physical output.
Surfaces will refer to it by this name.</translation>
    </message>
    <message>
        <source>Écran 0</source>
        <translation>Screen 0</translation>
    </message>
    <message>
        <source>Écran {n} (non connecté)</source>
        <translation>Screen {n} (not connected)</translation>
    </message>
    <message>
        <source>Interface {n} (indisponible)</source>
        <translation>Interface {n} (unavailable)</translation>
    </message>
    <message>
        <source>Tester le patch sélectionné</source>
        <translation>Test the selected patch</translation>
    </message>
    <message>
        <source>Serveur OSC entrant (contrôle distant)</source>
        <translation>Incoming OSC server (remote control)</translation>
    </message>
    <message>
        <source>Adresses reçues :
  /tvx/go  /tvx/stop  /tvx/pause  /tvx/resume
  /tvx/next  /tvx/prev
  /tvx/cue/go [num]  /tvx/cue/stop [num]</source>
        <translation>Addresses received:
  /tvx/go  /tvx/stop  /tvx/pause  /tvx/resume
  /tvx/next  /tvx/prev
  /tvx/cue/go [num]  /tvx/cue/stop [num]</translation>
    </message>
    <message>
        <source>Ports MIDI de sortie - pour les cues MIDI (4 max)</source>
        <translation>MIDI output ports - for MIDI cues (4 max)</translation>
    </message>
    <message>
        <source>(désactivé)</source>
        <translation>(disabled)</translation>
    </message>
    <message>
        <source>Actualiser les ports de sortie</source>
        <translation>Refresh output ports</translation>
    </message>
    <message>
        <source>Ports MIDI d&apos;entrée - contrôle du logiciel (4 max)</source>
        <translation>MIDI input ports - software control (4 max)</translation>
    </message>
    <message>
        <source>Actualiser les ports d&apos;entrée</source>
        <translation>Refresh input ports</translation>
    </message>
    <message>
        <source>Ces ports reçoivent les commandes MIDI (raccourcis MIDI, console de sortie).
Ouverts automatiquement au démarrage.</source>
        <translation>These ports receive MIDI commands (MIDI shortcuts, output console).
Opened automatically at startup.</translation>
    </message>
    <message>
        <source>Cliquer &apos;MIDI Learn&apos; puis envoyer un message CC ou Note depuis votre contrôleur.</source>
        <translation>Click &apos;MIDI Learn&apos; then send a CC or Note message from your controller.</translation>
    </message>
    <message>
        <source>1 = actif, 0 = coupé</source>
        <translation>1 = active, 0 = off</translation>
    </message>
    <message>
        <source>1 = actif, 0 = mute</source>
        <translation>1 = active, 0 = mute</translation>
    </message>
    <message>
        <source>1 = activer, 0 = off</source>
        <translation>1 = enable, 0 = off</translation>
    </message>
    <message>
        <source>1 = appui, 0 = relâche</source>
        <translation>1 = press, 0 = release</translation>
    </message>
    <message>
        <source>1 = blackout, 0 = restaurer</source>
        <translation>1 = blackout, 0 = restore</translation>
    </message>
    <message>
        <source>1 = bypassée, 0 = active</source>
        <translation>1 = bypassed, 0 = active</translation>
    </message>
    <message>
        <source>1 = flash, 0 = off</source>
        <translation>1 = flash, 0 = off</translation>
    </message>
    <message>
        <source>1 = mute actif, 0 = off</source>
        <translation>1 = mute on, 0 = off</translation>
    </message>
    <message>
        <source>1 = visible, 0 = masquée</source>
        <translation>1 = visible, 0 = hidden</translation>
    </message>
    <message>
        <source>Activer/désactiver un groupe de mute</source>
        <translation>Enable/disable a mute group</translation>
    </message>
    <message>
        <source>Afficher/masquer une source</source>
        <translation>Show/hide a source</translation>
    </message>
    <message>
        <source>Aller à une cue d&apos;un playback</source>
        <translation>Go to a cue on a playback</translation>
    </message>
    <message>
        <source>Arrêter cue</source>
        <translation>Stop cue</translation>
    </message>
    <message>
        <source>Arrêter l&apos;enregistrement</source>
        <translation>Stop recording</translation>
    </message>
    <message>
        <source>Arrêter le média de la layer sélectionnée</source>
        <translation>Stop the selected layer&apos;s media</translation>
    </message>
    <message>
        <source>Arrêter le stream</source>
        <translation>Stop streaming</translation>
    </message>
    <message>
        <source>BPM</source>
        <translation>BPM</translation>
    </message>
    <message>
        <source>Blackout</source>
        <translation>Blackout</translation>
    </message>
    <message>
        <source>Blackout général (DBO)</source>
        <translation>Global blackout (DBO)</translation>
    </message>
    <message>
        <source>Bouton d&apos;executor (appui)</source>
        <translation>Executor button (press)</translation>
    </message>
    <message>
        <source>Bouton d&apos;executor (relâche)</source>
        <translation>Executor button (release)</translation>
    </message>
    <message>
        <source>Bus (2 chiffres : 01-16)</source>
        <translation>Bus (2 digits: 01-16)</translation>
    </message>
    <message>
        <source>Bus Mix (1-6)</source>
        <translation>Mix bus (1-6)</translation>
    </message>
    <message>
        <source>Bypasser/rétablir une layer</source>
        <translation>Bypass/restore a layer</translation>
    </message>
    <message>
        <source>Canal</source>
        <translation>Channel</translation>
    </message>
    <message>
        <source>Canal (2 chiffres : 01-32)</source>
        <translation>Channel (2 digits: 01-32)</translation>
    </message>
    <message>
        <source>Canal d&apos;entrée (1-16)</source>
        <translation>Input channel (1-16)</translation>
    </message>
    <message>
        <source>Case</source>
        <translation>Cell</translation>
    </message>
    <message>
        <source>Changer de scène (par index)</source>
        <translation>Change scene (by index)</translation>
    </message>
    <message>
        <source>Changer de scène (par nom)</source>
        <translation>Change scene (by name)</translation>
    </message>
    <message>
        <source>Charger une cue (sans démarrer)</source>
        <translation>Load a cue (without starting)</translation>
    </message>
    <message>
        <source>Circuit - Niveau (0–255)</source>
        <translation>Circuit - Level (0–255)</translation>
    </message>
    <message>
        <source>Clip</source>
        <translation>Clip</translation>
    </message>
    <message>
        <source>Colonne</source>
        <translation>Column</translation>
    </message>
    <message>
        <source>Colonne précédente</source>
        <translation>Previous column</translation>
    </message>
    <message>
        <source>Colonne suivante</source>
        <translation>Next column</translation>
    </message>
    <message>
        <source>Commande MA (ex : Go+ Executor 201)</source>
        <translation>MA command (e.g. Go+ Executor 201)</translation>
    </message>
    <message>
        <source>Couper/rétablir le son d&apos;une source</source>
        <translation>Mute/unmute a source</translation>
    </message>
    <message>
        <source>Couper/rétablir un bus Mix</source>
        <translation>Mute/unmute a Mix bus</translation>
    </message>
    <message>
        <source>Couper/rétablir un canal d&apos;entrée</source>
        <translation>Mute/unmute an input channel</translation>
    </message>
    <message>
        <source>Cue précédente</source>
        <translation>Previous cue</translation>
    </message>
    <message>
        <source>Cue suivante</source>
        <translation>Next cue</translation>
    </message>
    <message>
        <source>DCA (1-8)</source>
        <translation>DCA (1-8)</translation>
    </message>
    <message>
        <source>DCA on/off</source>
        <translation>DCA on/off</translation>
    </message>
    <message>
        <source>Delta (-255–+255)</source>
        <translation>Delta (-255–+255)</translation>
    </message>
    <message>
        <source>Durée (ms)</source>
        <translation>Duration (ms)</translation>
    </message>
    <message>
        <source>Déclencher un clip</source>
        <translation>Trigger a clip</translation>
    </message>
    <message>
        <source>Déclencher une colonne</source>
        <translation>Trigger a column</translation>
    </message>
    <message>
        <source>Démarrer cue</source>
        <translation>Start cue</translation>
    </message>
    <message>
        <source>Démarrer l&apos;enregistrement</source>
        <translation>Start recording</translation>
    </message>
    <message>
        <source>Démarrer le stream</source>
        <translation>Start streaming</translation>
    </message>
    <message>
        <source>Démuter un canal</source>
        <translation>Unmute a channel</translation>
    </message>
    <message>
        <source>Execute (grille 1-10)</source>
        <translation>Execute (grid 1-10)</translation>
    </message>
    <message>
        <source>Executor (1-10)</source>
        <translation>Executor (1-10)</translation>
    </message>
    <message>
        <source>Executor (ex : 101)</source>
        <translation>Executor (e.g. 101)</translation>
    </message>
    <message>
        <source>Executor (ex : 201)</source>
        <translation>Executor (e.g. 201)</translation>
    </message>
    <message>
        <source>Fader (1-30)</source>
        <translation>Fader (1-30)</translation>
    </message>
    <message>
        <source>Fader Main stéréo</source>
        <translation>Stereo Main fader</translation>
    </message>
    <message>
        <source>Fader d&apos;executor</source>
        <translation>Executor fader</translation>
    </message>
    <message>
        <source>Fader d&apos;un DCA</source>
        <translation>DCA fader</translation>
    </message>
    <message>
        <source>Fader d&apos;un bus de mix</source>
        <translation>Mix bus fader</translation>
    </message>
    <message>
        <source>Fader d&apos;un canal</source>
        <translation>Channel fader</translation>
    </message>
    <message>
        <source>Flash (pleine intensité) d&apos;un canal</source>
        <translation>Flash a channel (full intensity)</translation>
    </message>
    <message>
        <source>Flash d&apos;un fader playback</source>
        <translation>Flash a playback fader</translation>
    </message>
    <message>
        <source>Flash d&apos;un playback</source>
        <translation>Flash a playback</translation>
    </message>
    <message>
        <source>GO</source>
        <translation>GO</translation>
    </message>
    <message>
        <source>GO (cue suivante)</source>
        <translation>GO (next cue)</translation>
    </message>
    <message>
        <source>GO sur cue numérotée</source>
        <translation>GO on numbered cue</translation>
    </message>
    <message>
        <source>GO sur un cuelist</source>
        <translation>GO on a cuelist</translation>
    </message>
    <message>
        <source>GO sur un executor</source>
        <translation>GO on an executor</translation>
    </message>
    <message>
        <source>GO sur un fader playback</source>
        <translation>GO on a playback fader</translation>
    </message>
    <message>
        <source>GO sur un playback</source>
        <translation>GO on a playback</translation>
    </message>
    <message>
        <source>GO sur une cue précise (cuelist.cue)</source>
        <translation>GO on a specific cue (cuelist.cue)</translation>
    </message>
    <message>
        <source>Grand Master</source>
        <translation>Grand Master</translation>
    </message>
    <message>
        <source>Grand Master (0.0–1.0)</source>
        <translation>Grand Master (0.0–1.0)</translation>
    </message>
    <message>
        <source>Grand Master - Relatif (-255–+255)</source>
        <translation>Grand Master - Relative (-255–+255)</translation>
    </message>
    <message>
        <source>Grille (1-10)</source>
        <translation>Grid (1-10)</translation>
    </message>
    <message>
        <source>Groupe de mute (1-6)</source>
        <translation>Mute group (1-6)</translation>
    </message>
    <message>
        <source>Halt sur un cuelist</source>
        <translation>Halt on a cuelist</translation>
    </message>
    <message>
        <source>ID de cue</source>
        <translation>Cue ID</translation>
    </message>
    <message>
        <source>Index de colonne</source>
        <translation>Column index</translation>
    </message>
    <message>
        <source>Index de la scène (1 = première)</source>
        <translation>Scene index (1 = first)</translation>
    </message>
    <message>
        <source>Index de layer</source>
        <translation>Layer index</translation>
    </message>
    <message>
        <source>Index de step</source>
        <translation>Step index</translation>
    </message>
    <message>
        <source>Intensité (0–1)</source>
        <translation>Intensity (0–1)</translation>
    </message>
    <message>
        <source>Intensité canal</source>
        <translation>Channel intensity</translation>
    </message>
    <message>
        <source>Intensité de groupe</source>
        <translation>Group intensity</translation>
    </message>
    <message>
        <source>Lancer macro</source>
        <translation>Run macro</translation>
    </message>
    <message>
        <source>Lancer scène</source>
        <translation>Recall scene</translation>
    </message>
    <message>
        <source>Lancer un preset</source>
        <translation>Recall a preset</translation>
    </message>
    <message>
        <source>Lancer une colonne (par index)</source>
        <translation>Launch a column (by index)</translation>
    </message>
    <message>
        <source>Lancer une cue</source>
        <translation>Run a cue</translation>
    </message>
    <message>
        <source>Lancer/arrêter une colonne (par index)</source>
        <translation>Start/stop a column (by index)</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>Layer</translation>
    </message>
    <message>
        <source>Lecture média</source>
        <translation>Media playback</translation>
    </message>
    <message>
        <source>Ligne de commande (tout faire)</source>
        <translation>Command line (do anything)</translation>
    </message>
    <message>
        <source>Liste de cues</source>
        <translation>Cue list</translation>
    </message>
    <message>
        <source>Macro - Arrêter (n° ou -1 pour toutes)</source>
        <translation>Macro - Stop (no. or -1 for all)</translation>
    </message>
    <message>
        <source>Macro - Exécuter</source>
        <translation>Macro - Run</translation>
    </message>
    <message>
        <source>Mettre en pause le média de la layer sélectionnée</source>
        <translation>Pause the selected layer&apos;s media</translation>
    </message>
    <message>
        <source>Mute group (1-6)</source>
        <translation>Mute group (1-6)</translation>
    </message>
    <message>
        <source>Mute group on/off</source>
        <translation>Mute group on/off</translation>
    </message>
    <message>
        <source>Muter un canal</source>
        <translation>Mute a channel</translation>
    </message>
    <message>
        <source>Muter/démuter un bus de mix</source>
        <translation>Mute/unmute a mix bus</translation>
    </message>
    <message>
        <source>Niveau (0-100)</source>
        <translation>Level (0-100)</translation>
    </message>
    <message>
        <source>Niveau (0-1000)</source>
        <translation>Level (0-1000)</translation>
    </message>
    <message>
        <source>Niveau (0-255)</source>
        <translation>Level (0-255)</translation>
    </message>
    <message>
        <source>Niveau (0.0-1.0)</source>
        <translation>Level (0.0-1.0)</translation>
    </message>
    <message>
        <source>Niveau (0.0–1.0)</source>
        <translation>Level (0.0–1.0)</translation>
    </message>
    <message>
        <source>Niveau (0–100)</source>
        <translation>Level (0–100)</translation>
    </message>
    <message>
        <source>Niveau (0–255)</source>
        <translation>Level (0–255)</translation>
    </message>
    <message>
        <source>Niveau (dB : -90 à +10)</source>
        <translation>Level (dB: -90 to +10)</translation>
    </message>
    <message>
        <source>Niveau (dB×100, -32768 = -∞, 1000 = +10dB)</source>
        <translation>Level (dB×100, -32768 = -∞, 1000 = +10dB)</translation>
    </message>
    <message>
        <source>Niveau d&apos;un executor</source>
        <translation>Executor level</translation>
    </message>
    <message>
        <source>Niveau d&apos;un fader playback</source>
        <translation>Playback fader level</translation>
    </message>
    <message>
        <source>Niveau d&apos;un playback</source>
        <translation>Playback level</translation>
    </message>
    <message>
        <source>Niveau de cue</source>
        <translation>Cue level</translation>
    </message>
    <message>
        <source>Niveau du Grand Master</source>
        <translation>Grand Master level</translation>
    </message>
    <message>
        <source>Niveau du fader d&apos;un bus Mix (aux/monitor)</source>
        <translation>Mix bus fader level (aux/monitor)</translation>
    </message>
    <message>
        <source>Niveau du fader d&apos;un canal d&apos;entrée</source>
        <translation>Input channel fader level</translation>
    </message>
    <message>
        <source>Niveau master</source>
        <translation>Master level</translation>
    </message>
    <message>
        <source>Niveau submaster</source>
        <translation>Submaster level</translation>
    </message>
    <message>
        <source>Nom de la scène</source>
        <translation>Scene name</translation>
    </message>
    <message>
        <source>Nom de la source</source>
        <translation>Source name</translation>
    </message>
    <message>
        <source>Nom de la source média</source>
        <translation>Media source name</translation>
    </message>
    <message>
        <source>Numéro de cue</source>
        <translation>Cue number</translation>
    </message>
    <message>
        <source>Position du playhead</source>
        <translation>Playhead position</translation>
    </message>
    <message>
        <source>Pre-wait (attente avant lancement)</source>
        <translation>Pre-wait (wait before start)</translation>
    </message>
    <message>
        <source>Post-wait (attente après fin)</source>
        <translation>Post-wait (wait after end)</translation>
    </message>
    <message>
        <source>Auto-follow (enchaîne à la fin de la cue)</source>
        <translation>Auto-follow (continues at the end of the cue)</translation>
    </message>
    <message>
        <source>Auto-continue (enchaîne au lancement de la cue)</source>
        <translation>Auto-continue (continues when the cue starts)</translation>
    </message>
    <message>
        <source>Numéro de cuelist</source>
        <translation>Cuelist number</translation>
    </message>
    <message>
        <source>Numéro de groupe</source>
        <translation>Group number</translation>
    </message>
    <message>
        <source>Numéro de macro</source>
        <translation>Macro number</translation>
    </message>
    <message>
        <source>Numéro de preset</source>
        <translation>Preset number</translation>
    </message>
    <message>
        <source>Numéro de scène</source>
        <translation>Scene number</translation>
    </message>
    <message>
        <source>Numéro de scène (0-99)</source>
        <translation>Scene number (0-99)</translation>
    </message>
    <message>
        <source>Numéro submaster</source>
        <translation>Submaster number</translation>
    </message>
    <message>
        <source>N° book (1–63)</source>
        <translation>Book no. (1–63)</translation>
    </message>
    <message>
        <source>N° circuit (1–512)</source>
        <translation>Circuit no. (1–512)</translation>
    </message>
    <message>
        <source>N° de cue</source>
        <translation>Cue no.</translation>
    </message>
    <message>
        <source>N° de cue (0-99)</source>
        <translation>Cue no. (0-99)</translation>
    </message>
    <message>
        <source>N° de macro</source>
        <translation>Macro no.</translation>
    </message>
    <message>
        <source>N° de macro (-1 = toutes)</source>
        <translation>Macro no. (-1 = all)</translation>
    </message>
    <message>
        <source>N° de scène (0-99)</source>
        <translation>Scene no. (0-99)</translation>
    </message>
    <message>
        <source>N° de snippet (0-99)</source>
        <translation>Snippet no. (0-99)</translation>
    </message>
    <message>
        <source>N° submaster</source>
        <translation>Submaster no.</translation>
    </message>
    <message>
        <source>Opacité (0.0-1.0)</source>
        <translation>Opacity (0.0-1.0)</translation>
    </message>
    <message>
        <source>Opacité d&apos;une layer</source>
        <translation>Layer opacity</translation>
    </message>
    <message>
        <source>Opacité de la layer sélectionnée</source>
        <translation>Selected layer opacity</translation>
    </message>
    <message>
        <source>Pad - Basculer vers registre PRÉPA (X2)</source>
        <translation>Pad - Switch to PRESET register (X2)</translation>
    </message>
    <message>
        <source>Pad - Basculer vers registre SCENE (X1)</source>
        <translation>Pad - Switch to STAGE register (X1)</translation>
    </message>
    <message>
        <source>Pad - Blackout (bascule)</source>
        <translation>Pad - Blackout (toggle)</translation>
    </message>
    <message>
        <source>Pad - CLEAR</source>
        <translation>Pad - CLEAR</translation>
    </message>
    <message>
        <source>Pad - ENTER</source>
        <translation>Pad - ENTER</translation>
    </message>
    <message>
        <source>Pad - Freeze (bascule)</source>
        <translation>Pad - Freeze (toggle)</translation>
    </message>
    <message>
        <source>Pad - Full (niveau plein)</source>
        <translation>Pad - Full (full level)</translation>
    </message>
    <message>
        <source>Pad - GO (séquence courante)</source>
        <translation>Pad - GO (current sequence)</translation>
    </message>
    <message>
        <source>Pad - Highlight (bascule)</source>
        <translation>Pad - Highlight (toggle)</translation>
    </message>
    <message>
        <source>Pad - Niveau en % (0–100)</source>
        <translation>Pad - Level in % (0–100)</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Pan (0.0=G, 0.5=C, 1.0=D)</source>
        <translation>Pan (0.0=L, 0.5=C, 1.0=R)</translation>
    </message>
    <message>
        <source>Pan d&apos;un canal</source>
        <translation>Channel pan</translation>
    </message>
    <message>
        <source>Panic (Stop All)</source>
        <translation>Panic (Stop All)</translation>
    </message>
    <message>
        <source>Pause (effets audio en decay naturel)</source>
        <translation>Pause (audio effects decay naturally)</translation>
    </message>
    <message>
        <source>Pause / Reprendre</source>
        <translation>Pause / Resume</translation>
    </message>
    <message>
        <source>Pause d&apos;une cue précise</source>
        <translation>Pause a specific cue</translation>
    </message>
    <message>
        <source>Pause média</source>
        <translation>Pause media</translation>
    </message>
    <message>
        <source>Pause sur un fader playback</source>
        <translation>Pause on a playback fader</translation>
    </message>
    <message>
        <source>Pause sur un playback</source>
        <translation>Pause on a playback</translation>
    </message>
    <message>
        <source>Piste (0=toutes)</source>
        <translation>Track (0=all)</translation>
    </message>
    <message>
        <source>Playback (1-10)</source>
        <translation>Playback (1-10)</translation>
    </message>
    <message>
        <source>Position fader (0–255)</source>
        <translation>Fader position (0–255)</translation>
    </message>
    <message>
        <source>Position playback</source>
        <translation>Playback position</translation>
    </message>
    <message>
        <source>Position xfade (0–255)</source>
        <translation>Xfade position (0–255)</translation>
    </message>
    <message>
        <source>Pourcentage (0–100)</source>
        <translation>Percentage (0–100)</translation>
    </message>
    <message>
        <source>Prévisualiser cue</source>
        <translation>Preview cue</translation>
    </message>
    <message>
        <source>Rappeler un snippet</source>
        <translation>Recall a snippet</translation>
    </message>
    <message>
        <source>Rappeler une cue console</source>
        <translation>Recall a console cue</translation>
    </message>
    <message>
        <source>Rappeler une scène</source>
        <translation>Recall a scene</translation>
    </message>
    <message>
        <source>Rappeler une scène (banque A)</source>
        <translation>Recall a scene (bank A)</translation>
    </message>
    <message>
        <source>Rappeler une scène (banque B)</source>
        <translation>Recall a scene (bank B)</translation>
    </message>
    <message>
        <source>Release d&apos;un playback</source>
        <translation>Release a playback</translation>
    </message>
    <message>
        <source>Release sur un cuelist</source>
        <translation>Release on a cuelist</translation>
    </message>
    <message>
        <source>Relâcher un groupe (override)</source>
        <translation>Release a group (override)</translation>
    </message>
    <message>
        <source>Reprendre</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>Resume sur un cuelist</source>
        <translation>Resume on a cuelist</translation>
    </message>
    <message>
        <source>Régler le BPM</source>
        <translation>Set the BPM</translation>
    </message>
    <message>
        <source>Scène précédente</source>
        <translation>Previous scene</translation>
    </message>
    <message>
        <source>Scène suivante</source>
        <translation>Next scene</translation>
    </message>
    <message>
        <source>Stop (coupe tout immédiatement)</source>
        <translation>Stop (cuts everything immediately)</translation>
    </message>
    <message>
        <source>Stop / Back</source>
        <translation>Stop / Back</translation>
    </message>
    <message>
        <source>Stop All</source>
        <translation>Stop All</translation>
    </message>
    <message>
        <source>Stop cue numérotée</source>
        <translation>Stop numbered cue</translation>
    </message>
    <message>
        <source>Stop média</source>
        <translation>Stop media</translation>
    </message>
    <message>
        <source>Submaster - Flash (0=relâche, 255=flash)</source>
        <translation>Submaster - Flash (0=release, 255=flash)</translation>
    </message>
    <message>
        <source>Submaster - Kill all</source>
        <translation>Submaster - Kill all</translation>
    </message>
    <message>
        <source>Submaster - Master général (0–255)</source>
        <translation>Submaster - General master (0–255)</translation>
    </message>
    <message>
        <source>Submaster - Niveau (0–255)</source>
        <translation>Submaster - Level (0–255)</translation>
    </message>
    <message>
        <source>Submaster - Sélectionner book (1–63)</source>
        <translation>Submaster - Select book (1–63)</translation>
    </message>
    <message>
        <source>Sélectionner une layer (par index)</source>
        <translation>Select a layer (by index)</translation>
    </message>
    <message>
        <source>Séquence - Aller au step (index)</source>
        <translation>Sequence - Go to step (index)</translation>
    </message>
    <message>
        <source>Séquence - Aller à la cue (ID)</source>
        <translation>Sequence - Go to cue (ID)</translation>
    </message>
    <message>
        <source>Séquence - Charger cue X2 et GO</source>
        <translation>Sequence - Load cue into X2 and GO</translation>
    </message>
    <message>
        <source>Séquence - Crossfade (0–255)</source>
        <translation>Sequence - Crossfade (0–255)</translation>
    </message>
    <message>
        <source>Séquence - Fader X1 Scene (0–255)</source>
        <translation>Sequence - X1 Stage fader (0–255)</translation>
    </message>
    <message>
        <source>Séquence - Fader X2 Prépa (0–255)</source>
        <translation>Sequence - X2 Preset fader (0–255)</translation>
    </message>
    <message>
        <source>Séquence - GO</source>
        <translation>Sequence - GO</translation>
    </message>
    <message>
        <source>Séquence - GO BACK</source>
        <translation>Sequence - GO BACK</translation>
    </message>
    <message>
        <source>Séquence - Master de scène (0–255)</source>
        <translation>Sequence - Stage master (0–255)</translation>
    </message>
    <message>
        <source>Séquence - Pause / Reprendre</source>
        <translation>Sequence - Pause / Resume</translation>
    </message>
    <message>
        <source>Séquence - Step précédent</source>
        <translation>Sequence - Previous step</translation>
    </message>
    <message>
        <source>Séquence - Step suivant</source>
        <translation>Sequence - Next step</translation>
    </message>
    <message>
        <source>Tap tempo</source>
        <translation>Tap tempo</translation>
    </message>
    <message>
        <source>Transition (type + durée)</source>
        <translation>Transition (type + duration)</translation>
    </message>
    <message>
        <source>Type (Fade, Cut, Stinger...)</source>
        <translation>Type (Fade, Cut, Stinger...)</translation>
    </message>
    <message>
        <source>Vider une layer</source>
        <translation>Clear a layer</translation>
    </message>
    <message>
        <source>Volume d&apos;une source</source>
        <translation>Source volume</translation>
    </message>
    <message>
        <source>cuelist.cue (ex : 1.5)</source>
        <translation>cuelist.cue (e.g. 1.5)</translation>
    </message>
    <message>
        <source>Démarrage</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>  Nouveau Torvaline</source>
        <translation>  New Torvaline</translation>
    </message>
    <message>
        <source>Créer un projet vide</source>
        <translation>Create an empty project</translation>
    </message>
    <message>
        <source>  Ouvrir un projet</source>
        <translation>  Open a project</translation>
    </message>
    <message>
        <source>Parcourir les fichiers .tvx</source>
        <translation>Browse .tvx files</translation>
    </message>
    <message>
        <source>Projets récents</source>
        <translation>Recent projects</translation>
    </message>
    <message>
        <source>Aucun projet récent</source>
        <translation>No recent projects</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Mise à jour disponible</source>
        <translation>Update available</translation>
    </message>
    <message>
        <source>Télécharger</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>Ouvrir un projet Torvaline</source>
        <translation>Open a Torvaline project</translation>
    </message>
    <message>
        <source>Torvaline (*.tvx);;Tous les fichiers (*)</source>
        <translation>Torvaline (*.tvx);;All files (*)</translation>
    </message>
    <message>
        <source>Prêt</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>Fichier</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Nouveau projet</source>
        <translation>New project</translation>
    </message>
    <message>
        <source>Ouvrir...</source>
        <translation>Open...</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Enregistrer sous...</source>
        <translation>Save as...</translation>
    </message>
    <message>
        <source>Aide</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>LICENCE</source>
        <translation>LICENCE</translation>
    </message>
    <message>
        <source>LICENCES TIERCES</source>
        <translation>THIRD-PARTY LICENCES</translation>
    </message>
    <message>
        <source>Voir les journaux</source>
        <translation>View logs</translation>
    </message>
    <message>
        <source>À propos de Torvaline</source>
        <translation>About Torvaline</translation>
    </message>
    <message>
        <source>Placer le playhead</source>
        <translation>Set playhead</translation>
    </message>
    <message>
        <source>Verrouiller le déplacement des cues (drag &amp; drop)</source>
        <translation>Lock cue moving (drag &amp; drop)</translation>
    </message>
    <message>
        <source>Inspector</source>
        <translation>Inspector</translation>
    </message>
    <message>
        <source>Afficher / Masquer l&apos;inspector (Ctrl+I)</source>
        <translation>Show / Hide the inspector (Ctrl+I)</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferences</translation>
    </message>
    <message>
        <source>Préférences</source>
        <translation>Preferences</translation>
    </message>
    <message>
        <source>Console de sortie générale (Master + 10 canaux)</source>
        <translation>Main output console (Master + 10 channels)</translation>
    </message>
    <message>
        <source>Moniteur de prévisualisation vidéo</source>
        <translation>Video preview monitor</translation>
    </message>
    <message>
        <source>Erreur</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir:</source>
        <translation>Cannot open:</translation>
    </message>
    <message>
        <source>Enregistrer sous</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>Créer un bundle...</source>
        <translation>Create a bundle...</translation>
    </message>
    <message>
        <source>Créer un bundle</source>
        <translation>Create a bundle</translation>
    </message>
    <message>
        <source>Nommer le bundle :</source>
        <translation>Name the bundle:</translation>
    </message>
    <message>
        <source>Nom du dossier :</source>
        <translation>Folder name:</translation>
    </message>
    <message>
        <source>Nom du fichier .tvx :</source>
        <translation>.tvx file name:</translation>
    </message>
    <message>
        <source>Créer</source>
        <translation>Create</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Commandes OSC</source>
        <translation>OSC commands</translation>
    </message>
    <message>
        <source>Envoyer les commandes en UDP à {adresse}.</source>
        <translation>Send the commands over UDP to {adresse}.</translation>
    </message>
    <message>
        <source>Liste lisible aussi en OSC Query : {url}</source>
        <translation>List also readable via OSC Query: {url}</translation>
    </message>
    <message>
        <source>Le serveur OSC entrant est arrêté : l&apos;activer dans Préférences &gt; OSC.</source>
        <translation>The incoming OSC server is stopped: enable it in Preferences &gt; OSC.</translation>
    </message>
    <message>
        <source>Il n&apos;écoute que sur cet ordinateur : pour piloter depuis le réseau, choisir une autre interface dans Préférences &gt; OSC.</source>
        <translation>It only listens on this computer: to control it from the network, choose another interface in Preferences &gt; OSC.</translation>
    </message>
    <message>
        <source>Accepter aussi l&apos;OSC en TCP</source>
        <translation>Also accept OSC over TCP</translation>
    </message>
    <message>
        <source>Désactivé par défaut. À activer pour un contrôleur qui n&apos;envoie qu&apos;en TCP : même numéro de port que l&apos;UDP, les deux encadrements TCP (OSC 1.0 et OSC 1.1 SLIP) sont reconnus automatiquement.</source>
        <translation>Off by default. Enable it for a controller that only sends over TCP: same port number as UDP, both TCP framings (OSC 1.0 and OSC 1.1 SLIP) are detected automatically.</translation>
    </message>
    <message>
        <source>UDP uniquement</source>
        <translation>UDP only</translation>
    </message>
    <message>
        <source>UDP et TCP</source>
        <translation>UDP and TCP</translation>
    </message>
    <message>
        <source>UDP uniquement (TCP indisponible : {raison})</source>
        <translation>UDP only (TCP unavailable: {raison})</translation>
    </message>
    <message>
        <source>Transport : {etat}</source>
        <translation>Transport: {etat}</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Argument</source>
        <translation>Argument</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Exemple</source>
        <translation>Example</translation>
    </message>
    <message>
        <source>numéro de cue</source>
        <translation>cue number</translation>
    </message>
    <message>
        <source>aucun</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Réglages OSC...</source>
        <translation>OSC settings...</translation>
    </message>
    <message>
        <source>GO - avancer le playhead</source>
        <translation>GO - advance the playhead</translation>
    </message>
    <message>
        <source>Reprendre la lecture</source>
        <translation>Resume playback</translation>
    </message>
    <message>
        <source>Cue suivante (playhead +1)</source>
        <translation>Next cue (playhead +1)</translation>
    </message>
    <message>
        <source>Cue précédente (playhead -1)</source>
        <translation>Previous cue (playhead -1)</translation>
    </message>
    <message>
        <source>GO sur la cue numérotée</source>
        <translation>GO on the numbered cue</translation>
    </message>
    <message>
        <source>Stop la cue numérotée</source>
        <translation>Stop the numbered cue</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>À propos</source>
        <translation>About</translation>
    </message>
    <message>
        <source>  Next: -- (fin)</source>
        <translation>  Next: -- (end)</translation>
    </message>
    <message>
        <source>Aucune cue sélectionnée</source>
        <translation>No cue selected</translation>
    </message>
    <message>
        <source>Identité</source>
        <translation>Identity</translation>
    </message>
    <message>
        <source>Numéro:</source>
        <translation>Number:</translation>
    </message>
    <message>
        <source>Nom:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Notes:</source>
        <translation>Notes:</translation>
    </message>
    <message>
        <source>Armée</source>
        <translation>Armed</translation>
    </message>
    <message>
        <source>Marquée</source>
        <translation>Flagged</translation>
    </message>
    <message>
        <source>Timing</source>
        <translation>Timing</translation>
    </message>
    <message>
        <source>Pre-wait:</source>
        <translation>Pre-wait:</translation>
    </message>
    <message>
        <source>Post-wait:</source>
        <translation>Post-wait:</translation>
    </message>
    <message>
        <source>Auto-follow (lance la suivante quand celle-ci est terminée)</source>
        <translation>Auto-follow (starts the next one when this one has finished)</translation>
    </message>
    <message>
        <source>Auto-continue (lance la suivante en même temps)</source>
        <translation>Auto-continue (starts the next one at the same time)</translation>
    </message>
    <message>
        <source>Réglages</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Fichier Audio</source>
        <translation>Audio file</translation>
    </message>
    <message>
        <source>Fichier:</source>
        <translation>File:</translation>
    </message>
    <message>
        <source>Début:</source>
        <translation>Start:</translation>
    </message>
    <message>
        <source>Fin:</source>
        <translation>End:</translation>
    </message>
    <message>
        <source>(fin du fichier)</source>
        <translation>(end of file)</translation>
    </message>
    <message>
        <source>Infini</source>
        <translation>Infinite</translation>
    </message>
    <message>
        <source>fois</source>
        <translation>times</translation>
    </message>
    <message>
        <source>Forme d&apos;onde</source>
        <translation>Waveform</translation>
    </message>
    <message>
        <source>Fichier Vidéo</source>
        <translation>Video file</translation>
    </message>
    <message>
        <source>Géométrie</source>
        <translation>Geometry</translation>
    </message>
    <message>
        <source>Effets</source>
        <translation>Effects</translation>
    </message>
    <message>
        <source>Effets audio</source>
        <translation>Audio effects</translation>
    </message>
    <message>
        <source>Vitesse:</source>
        <translation>Speed:</translation>
    </message>
    <message>
        <source>Vitesse :</source>
        <translation>Speed:</translation>
    </message>
    <message>
        <source>Vitesse de lecture</source>
        <translation>Playback speed</translation>
    </message>
    <message>
        <source>Vitesse de lecture (change aussi la hauteur, comme une bande à vitesse variable)</source>
        <translation>Playback speed (also changes the pitch, like varispeed tape)</translation>
    </message>
    <message>
        <source>Égaliseur 16 bandes</source>
        <translation>16-band equaliser</translation>
    </message>
    <message>
        <source>Reverb</source>
        <translation>Reverb</translation>
    </message>
    <message>
        <source>Délai</source>
        <translation>Delay</translation>
    </message>
    <message>
        <source>Taille :</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>Amortissement :</source>
        <translation>Damping:</translation>
    </message>
    <message>
        <source>Mix :</source>
        <translation>Mix:</translation>
    </message>
    <message>
        <source>Réinjection :</source>
        <translation>Feedback:</translation>
    </message>
    <message>
        <source>Temps :</source>
        <translation>Time:</translation>
    </message>
    <message>
        <source>Égaliseur (Graves/Aigus)</source>
        <translation>Equaliser (Bass/Treble)</translation>
    </message>
    <message>
        <source>Compresseur / Limiteur</source>
        <translation>Compressor / Limiter</translation>
    </message>
    <message>
        <source>Graves :</source>
        <translation>Bass:</translation>
    </message>
    <message>
        <source>Aigus :</source>
        <translation>Treble:</translation>
    </message>
    <message>
        <source>Seuil :</source>
        <translation>Threshold:</translation>
    </message>
    <message>
        <source>Ratio :</source>
        <translation>Ratio:</translation>
    </message>
    <message>
        <source>Gain de sortie :</source>
        <translation>Output gain:</translation>
    </message>
    <message>
        <source>Activé</source>
        <translation>Enabled</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>Contraste</source>
        <translation>Contrast</translation>
    </message>
    <message>
        <source>Luminosité</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>Noir et blanc</source>
        <translation>Black and white</translation>
    </message>
    <message>
        <source>Sépia</source>
        <translation>Sepia</translation>
    </message>
    <message>
        <source>Saturation :</source>
        <translation>Saturation:</translation>
    </message>
    <message>
        <source>Contraste :</source>
        <translation>Contrast:</translation>
    </message>
    <message>
        <source>Luminosité :</source>
        <translation>Brightness:</translation>
    </message>
    <message>
        <source>Intensité :</source>
        <translation>Intensity:</translation>
    </message>
    <message>
        <source>Intensité effet :</source>
        <translation>Effect intensity:</translation>
    </message>
    <message>
        <source>Plein écran</source>
        <translation>Full screen</translation>
    </message>
    <message>
        <source>Opacité:</source>
        <translation>Opacity:</translation>
    </message>
    <message>
        <source>Proportions liées</source>
        <translation>Linked proportions</translation>
    </message>
    <message>
        <source>Conserver les proportions X/Y</source>
        <translation>Keep X/Y proportions</translation>
    </message>
    <message>
        <source>Position:</source>
        <translation>Position:</translation>
    </message>
    <message>
        <source>Rotation:</source>
        <translation>Rotation:</translation>
    </message>
    <message>
        <source>Mixer / Routing</source>
        <translation>Mixer / Routing</translation>
    </message>
    <message>
        <source>Master</source>
        <translation>Master</translation>
    </message>
    <message>
        <source>Cliquer pour saisir une valeur dB</source>
        <translation>Click to enter a dB value</translation>
    </message>
    <message>
        <source>📋 Coller les réglages console</source>
        <translation>📋 Paste console settings</translation>
    </message>
    <message>
        <source>Fichier Image</source>
        <translation>Image file</translation>
    </message>
    <message>
        <source>Durée:</source>
        <translation>Duration:</translation>
    </message>
    <message>
        <source>(tenu jusqu&apos;à stop)</source>
        <translation>(held until stop)</translation>
    </message>
    <message>
        <source>Contenu du groupe</source>
        <translation>Group contents</translation>
    </message>
    <message>
        <source>＋ Ajouter un fichier</source>
        <translation>＋ Add a file</translation>
    </message>
    <message>
        <source>− Supprimer</source>
        <translation>− Remove</translation>
    </message>
    <message>
        <source>Ajouter des fichiers</source>
        <translation>Add files</translation>
    </message>
    <message>
        <source>Sortie MIDI</source>
        <translation>MIDI output</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Messages</translation>
    </message>
    <message>
        <source>+ Ajouter</source>
        <translation>+ Add</translation>
    </message>
    <message>
        <source>- Supprimer</source>
        <translation>- Remove</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>Canal:</source>
        <translation>Channel:</translation>
    </message>
    <message>
        <source>Patch OSC</source>
        <translation>OSC patch</translation>
    </message>
    <message>
        <source>Patch :</source>
        <translation>Patch:</translation>
    </message>
    <message>
        <source>(manuel - host/port direct)</source>
        <translation>(manual - direct host/port)</translation>
    </message>
    <message>
        <source>Action banque</source>
        <translation>Bank action</translation>
    </message>
    <message>
        <source>Action :</source>
        <translation>Action:</translation>
    </message>
    <message>
        <source>Préférences - Torvaline</source>
        <translation>Preferences - Torvaline</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Apparence</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <source>Thème:</source>
        <translation>Theme:</translation>
    </message>
    <message>
        <source>Protection GO (Tremble Time)</source>
        <translation>GO protection (Tremble Time)</translation>
    </message>
    <message>
        <source>Activer le délai minimum entre deux GO</source>
        <translation>Enable the minimum delay between two GOs</translation>
    </message>
    <message>
        <source>Délai minimum:</source>
        <translation>Minimum delay:</translation>
    </message>
    <message>
        <source>Comportement Stop All (Ctrl+H)</source>
        <translation>Stop All behaviour (Ctrl+H)</translation>
    </message>
    <message>
        <source>Fondu avant arrêt (fade out)</source>
        <translation>Fade before stopping (fade out)</translation>
    </message>
    <message>
        <source>Durée du fondu :</source>
        <translation>Fade duration:</translation>
    </message>
    <message>
        <source>Routing</source>
        <translation>Routing</translation>
    </message>
    <message>
        <source>Patch</source>
        <translation>Patch</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Interface:</source>
        <translation>Interface:</translation>
    </message>
    <message>
        <source>Canaux:</source>
        <translation>Channels:</translation>
    </message>
    <message>
        <source>Rafraîchir interfaces</source>
        <translation>Refresh interfaces</translation>
    </message>
    <message>
        <source>Canal patch</source>
        <translation>Patch channel</translation>
    </message>
    <message>
        <source>Noms des canaux physiques</source>
        <translation>Physical channel names</translation>
    </message>
    <message>
        <source>Surface multiscreen (s&apos;étend sur plusieurs sorties)</source>
        <translation>Multiscreen surface (spans several outputs)</translation>
    </message>
    <message>
        <source>Sorties supplémentaires :</source>
        <translation>Additional outputs:</translation>
    </message>
    <message>
        <source>Nom de la sortie</source>
        <translation>Output name</translation>
    </message>
    <message>
        <source>Écran physique:</source>
        <translation>Physical screen:</translation>
    </message>
    <message>
        <source>Mire:</source>
        <translation>Test pattern:</translation>
    </message>
    <message>
        <source>Lancer la mire</source>
        <translation>Start test pattern</translation>
    </message>
    <message>
        <source>Arrêter la mire</source>
        <translation>Stop test pattern</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>Mode:</translation>
    </message>
    <message>
        <source>Linéaire</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>Activer</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>Réinitialiser blend</source>
        <translation>Reset blend</translation>
    </message>
    <message>
        <source>Réinitialiser keystone</source>
        <translation>Reset keystone</translation>
    </message>
    <message>
        <source>Raccourcis clavier</source>
        <translation>Keyboard shortcuts</translation>
    </message>
    <message>
        <source>Raccourcis MIDI (MIDI Learn)</source>
        <translation>MIDI shortcuts (MIDI Learn)</translation>
    </message>
    <message>
        <source>Réinitialiser les défauts</source>
        <translation>Restore defaults</translation>
    </message>
    <message>
        <source>Console de sortie</source>
        <translation>Output console</translation>
    </message>
    <message>
        <source>📋 Copier les réglages</source>
        <translation>📋 Copy settings</translation>
    </message>
    <message>
        <source>Reset tout à 0 dB</source>
        <translation>Reset all to 0 dB</translation>
    </message>
    <message>
        <source>Cliquer MIDI sur un fader pour assigner un contrôleur</source>
        <translation>Click MIDI on a fader to assign a controller</translation>
    </message>
    <message>
        <source>Aucun port MIDI disponible</source>
        <translation>No MIDI port available</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir les ports MIDI</source>
        <translation>Cannot open the MIDI ports</translation>
    </message>
    <message>
        <source>  Médias actifs</source>
        <translation>  Active media</translation>
    </message>
    <message>
        <source>Arrêter ce média</source>
        <translation>Stop this media</translation>
    </message>
    <message>
        <source>  (aucun média en lecture)</source>
        <translation>  (no media playing)</translation>
    </message>
    <message>
        <source>Ajouter Cue</source>
        <translation>Add Cue</translation>
    </message>
    <message>
        <source>Copier  Ctrl+C</source>
        <translation>Copy  Ctrl+C</translation>
    </message>
    <message>
        <source>Coller  Ctrl+V</source>
        <translation>Paste  Ctrl+V</translation>
    </message>
    <message>
        <source>Dupliquer</source>
        <translation>Duplicate</translation>
    </message>
    <message>
        <source>Placer le playhead ici</source>
        <translation>Set playhead here</translation>
    </message>
    <message>
        <source>Lire depuis le curseur</source>
        <translation>Play from cursor</translation>
    </message>
    <message>
        <source>Curseur</source>
        <translation>Cursor</translation>
    </message>
    <message>
        <source>Cliquez dans la règle pour poser un curseur, puis lancez la lecture depuis cet instant</source>
        <translation>Click in the ruler to place a cursor, then start playback from that moment</translation>
    </message>
    <message>
        <source>Lance le bloc comme si le temps du curseur s&apos;était écoulé : médias placés au bon endroit, attentes à venir armées, commandes externes déjà passées non renvoyées. Entrée lance, Alt + flèches déplacent le curseur</source>
        <translation>Starts the block as if the cursor time had elapsed: media positioned at the right point, upcoming waits armed, external commands already past not resent. Enter starts, Alt + arrows move the cursor</translation>
    </message>
    <message>
        <source>Lecture depuis {t}</source>
        <translation>Playing from {t}</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Éditer l&apos;enveloppe de volume : le gain varie dans le temps, directement sur la forme d&apos;onde</source>
        <translation>Edit the volume envelope: the gain varies over time, directly on the waveform</translation>
    </message>
    <message>
        <source>Supprimer tous les points de l&apos;enveloppe de volume</source>
        <translation>Delete all points of the volume envelope</translation>
    </message>
    <message>
        <source>Supprimer tous les points de l&apos;enveloppe de volume ?</source>
        <translation>Delete all points of the volume envelope?</translation>
    </message>
    <message>
        <source>Enveloppe de volume</source>
        <translation>Volume envelope</translation>
    </message>
    <message>
        <source>  Clic = ajouter un point  |  Glisser = déplacer  |  Clic droit ou Suppr = retirer  |  Flèches = clavier</source>
        <translation>  Click = add a point  |  Drag = move  |  Right-click or Del = remove  |  Arrows = keyboard</translation>
    </message>
    <message>
        <source>silence</source>
        <translation>silence</translation>
    </message>
    <message>
        <source>Point {i} sur {n} : {t}, {db}</source>
        <translation>Point {i} of {n}: {t}, {db}</translation>
    </message>
    <message>
        <source>- Aucune source -</source>
        <translation>- No source -</translation>
    </message>
    <message>
        <source>En attente</source>
        <translation>Waiting</translation>
    </message>
    <message>
        <source>Connecté</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>Aucune source sélectionnée</source>
        <translation>No source selected</translation>
    </message>
    <message>
        <source>Sombre</source>
        <translation>Dark</translation>
    </message>
    <message>
        <source>Gris</source>
        <translation>Grey</translation>
    </message>
    <message>
        <source>Clair</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>Appliquer</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Le thème est appliqué après validation (OK ou Appliquer).</source>
        <translation>The theme is applied after confirmation (OK or Apply).</translation>
    </message>
    <message>
        <source>Aucun fichier</source>
        <translation>No file</translation>
    </message>
    <message>
        <source>Fichier introuvable sur cette machine</source>
        <translation>File not found on this machine</translation>
    </message>
    <message>
        <source>(surface non locale)</source>
        <translation>(non-local surface)</translation>
    </message>
    <message>
        <source>Session coworking...</source>
        <translation>Coworking session...</translation>
    </message>
    <message>
        <source>Chargement...</source>
        <translation>Loading...</translation>
    </message>
    <message>
        <source>Pas de piste audio dans ce fichier</source>
        <translation>No audio track in this file</translation>
    </message>
    <message>
        <source>Flux audio vide</source>
        <translation>Empty audio stream</translation>
    </message>
    <message>
        <source>  Glisser marqueurs  |  Molette = zoom  |  Clic-glisser = pan</source>
        <translation>  Drag markers  |  Wheel = zoom  |  Click-drag = pan</translation>
    </message>
    <message>
        <source>  Glisser marqueurs  |  Molette = zoom  |  Clic-glisser = pan  |  Ascenseur = déplacement</source>
        <translation>  Drag markers  |  Wheel = zoom  |  Click-drag = pan  |  Scrollbar = move</translation>
    </message>
    <message>
        <source>Réduire</source>
        <translation>Minimise</translation>
    </message>
    <message>
        <source>Agrandir / Restaurer</source>
        <translation>Maximise / Restore</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Pause All</source>
        <translation>Pause All</translation>
    </message>
    <message>
        <source>🎚 Console</source>
        <translation>🎚 Console</translation>
    </message>
    <message>
        <source>📺 Preview</source>
        <translation>📺 Preview</translation>
    </message>
    <message>
        <source>▶  Reprendre</source>
        <translation>▶  Resume</translation>
    </message>
    <message>
        <source>▶  Reprendre tout</source>
        <translation>▶  Resume all</translation>
    </message>
    <message>
        <source>Source :</source>
        <translation>Source:</translation>
    </message>
    <message>
        <source>Rafraîchir la liste des sorties</source>
        <translation>Refresh the output list</translation>
    </message>
    <message>
        <source>Clic+glisser haut/bas  |  Double-clic pour saisir</source>
        <translation>Click+drag up/down  |  Double-click to type</translation>
    </message>
    <message>
        <source>Aucune surface assignée - la cue ne peut pas être lancée</source>
        <translation>No surface assigned - the cue cannot be run</translation>
    </message>
    <message>
        <source>assigné - la cue ne peut pas être lancée</source>
        <translation>assigned - the cue cannot be run</translation>
    </message>
    <message>
        <source>Aucun fichier audio assigné - la cue ne peut pas être lancée</source>
        <translation>No audio file assigned - the cue cannot be run</translation>
    </message>
    <message>
        <source>Aucune cue cible - le fade ne peut pas être lancé</source>
        <translation>No target cue - the fade cannot be run</translation>
    </message>
    <message>
        <source>✓ Réglages copiés - utiliser &apos;Coller&apos; dans le Mixer Routing d&apos;une cue</source>
        <translation>✓ Settings copied - use &apos;Paste&apos; in a cue&apos;s Mixer Routing</translation>
    </message>
    <message>
        <source>Clic pour fermer</source>
        <translation>Click to close</translation>
    </message>
    <message>
        <source>Pas de réglages supplémentaires.</source>
        <translation>No additional settings.</translation>
    </message>
    <message>
        <source>Cliquer pour saisir une valeur dB
20 = -20dB, +5 = +5dB</source>
        <translation>Click to enter a dB value
20 = -20dB, +5 = +5dB</translation>
    </message>
    <message>
        <source>Applique master + 10 canaux copiés depuis la console de sortie</source>
        <translation>Applies master + 10 channels copied from the output console</translation>
    </message>
    <message>
        <source>Grille blanche / fond noir</source>
        <translation>White grid / black background</translation>
    </message>
    <message>
        <source>Grille noire / fond blanc</source>
        <translation>Black grid / white background</translation>
    </message>
    <message>
        <source>Clic-glisser pour déplacer un point  |  vert = déplacé  |  orange = sélectionné</source>
        <translation>Click-drag to move a point  |  green = moved  |  orange = selected</translation>
    </message>
    <message>
        <source>Sortie vidéo:</source>
        <translation>Video output:</translation>
    </message>
    <message>
        <source>Appliquer résolution de la sortie</source>
        <translation>Apply the output resolution</translation>
    </message>
    <message>
        <source>Calculer dimensions depuis les sorties sélectionnées</source>
        <translation>Calculate dimensions from the selected outputs</translation>
    </message>
    <message>
        <source>Réinitialiser l&apos;échelle (100% × 100%)</source>
        <translation>Reset scale (100% × 100%)</translation>
    </message>
    <message>
        <source>Réinitialiser la position (0, 0)</source>
        <translation>Reset position (0, 0)</translation>
    </message>
    <message>
        <source>Rotation axe X</source>
        <translation>X axis rotation</translation>
    </message>
    <message>
        <source>Rotation axe Y</source>
        <translation>Y axis rotation</translation>
    </message>
    <message>
        <source>Rotation axe Z</source>
        <translation>Z axis rotation</translation>
    </message>
    <message>
        <source>Réinitialiser les rotations (0°)</source>
        <translation>Reset rotations (0°)</translation>
    </message>
    <message>
        <source>Erreur de sauvegarde</source>
        <translation>Save error</translation>
    </message>
    <message>
        <source>Zoom arrière (molette aussi)</source>
        <translation>Zoom out (or mouse wheel)</translation>
    </message>
    <message>
        <source>Zoom avant (molette aussi)</source>
        <translation>Zoom in (or mouse wheel)</translation>
    </message>
    <message>
        <source>Réinitialiser le zoom</source>
        <translation>Reset zoom</translation>
    </message>
    <message>
        <source>Patch non configuré (interface = Aucune)</source>
        <translation>Patch not configured (interface = None)</translation>
    </message>
    <message>
        <source>Langue changée</source>
        <translation>Language changed</translation>
    </message>
    <message>
        <source>La nouvelle langue sera appliquée aux fenêtres déjà ouvertes après un redémarrage de Torvaline.</source>
        <translation>The new language will be applied to windows already open after restarting Torvaline.</translation>
    </message>
    <message>
        <source>Quitter Torvaline</source>
        <translation>Quit Torvaline</translation>
    </message>
    <message>
        <source>Voulez-vous vraiment quitter Torvaline ?</source>
        <translation>Do you really want to quit Torvaline?</translation>
    </message>
    <message>
        <source>Oui</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Non</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Aucune</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Rouge</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Jaune</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>Vert</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>Bleu</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Violet</source>
        <translation>Purple</translation>
    </message>
    <message>
        <source>Rose</source>
        <translation>Pink</translation>
    </message>
    <message>
        <source>Marron</source>
        <translation>Brown</translation>
    </message>
    <message>
        <source>Personnalisée…</source>
        <translation>Custom…</translation>
    </message>
    <message>
        <source>Couleur:</source>
        <translation>Colour:</translation>
    </message>
    <message>
        <source>Session coworking fermée</source>
        <translation>Coworking session closed</translation>
    </message>
    <message>
        <source>Couleur personnalisée</source>
        <translation>Custom colour</translation>
    </message>
    <message>
        <source>Rendu vidéo</source>
        <translation>Video rendering</translation>
    </message>
    <message>
        <source>Accélération GPU (OpenGL)</source>
        <translation>GPU acceleration (OpenGL)</translation>
    </message>
    <message>
        <source>Décharge la lecture vidéo sur la carte graphique (recommandé pour plusieurs vidéos simultanées et la 4K), géométrie de la surface comprise (warp, keystone, edge blending, forme, masque, vidéo sphérique). Une sortie reste en rendu logiciel si la cue a une rotation, si c&apos;est une cue Texte, si un effet vidéo est actif, ou si le moniteur de prévisualisation est ouvert. L&apos;aperçu de l&apos;inspecteur est toujours en rendu logiciel. Prend effet à la prochaine lecture.</source>
        <translation>Offloads video playback to the graphics card (recommended for several simultaneous videos and 4K), including surface geometry (warp, keystone, edge blending, shape, mask, spherical video). An output stays in software rendering if the cue has a rotation, if it is a Text cue, if a video effect is active, or if the preview monitor is open. The inspector preview always uses software rendering. Takes effect on the next playback.</translation>
    </message>
    <message>
        <source>accélération GPU désactivée</source>
        <translation>GPU acceleration disabled</translation>
    </message>
    <message>
        <source>forcé par la variable TVX_RENDU_LOGICIEL=1</source>
        <translation>forced by the variable TVX_RENDU_LOGICIEL=1</translation>
    </message>
    <message>
        <source>aperçu de l&apos;inspecteur</source>
        <translation>inspector preview</translation>
    </message>
    <message>
        <source>moniteur de prévisualisation ouvert</source>
        <translation>preview monitor open</translation>
    </message>
    <message>
        <source>rotation sur la cue</source>
        <translation>rotation on the cue</translation>
    </message>
    <message>
        <source>cue Texte</source>
        <translation>Text cue</translation>
    </message>
    <message>
        <source>réglages de surface illisibles</source>
        <translation>unreadable surface settings</translation>
    </message>
    <message>
        <source>effet vidéo actif</source>
        <translation>video effect active</translation>
    </message>
    <message>
        <source>OpenGL indisponible, détail dans le journal</source>
        <translation>OpenGL unavailable, details in the log</translation>
    </message>
    <message>
        <source>OpenGL sur le processeur (sans carte graphique), rendu logiciel plus rapide</source>
        <translation>OpenGL on the processor (no graphics card), software rendering is faster</translation>
    </message>
    <message>
        <source>Dernière sortie vidéo : aucune depuis le démarrage</source>
        <translation>Last video output: none since startup</translation>
    </message>
    <message>
        <source>Dernière sortie vidéo : rendu GPU</source>
        <translation>Last video output: GPU rendering</translation>
    </message>
    <message>
        <source>Dernière sortie vidéo : rendu logiciel</source>
        <translation>Last video output: software rendering</translation>
    </message>
    <message>
        <source>Arc-en-ciel</source>
        <translation>Rainbow</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Pre</source>
        <translation>Pre</translation>
    </message>
    <message>
        <source>Dur</source>
        <translation>Dur</translation>
    </message>
    <message>
        <source>Post</source>
        <translation>Post</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Cible</source>
        <translation>Target</translation>
    </message>
    <message>
        <source>  Next:</source>
        <translation>  Next:</translation>
    </message>
    <message>
        <source>Un problème avec Torvaline ? Générez un fichier de diagnostic à joindre à votre message pour support@torvaline.org, ou consultez l&apos;aide en ligne.</source>
        <translation>A problem with Torvaline? Generate a diagnostic file to attach to your message to support@torvaline.org, or see the online help.</translation>
    </message>
    <message>
        <source>Générer un fichier de diagnostic...</source>
        <translation>Generate a diagnostic file...</translation>
    </message>
    <message>
        <source>Aide en ligne</source>
        <translation>Online help</translation>
    </message>
    <message>
        <source>Fichier créé</source>
        <translation>File created</translation>
    </message>
    <message>
        <source>Fichier créé sur le Bureau :
{name}

Envoyez-le en pièce jointe à support@torvaline.org en décrivant le problème rencontré.</source>
        <translation>File created on the Desktop:
{name}

Send it as an attachment to support@torvaline.org, describing the problem you encountered.</translation>
    </message>
    <message>
        <source>Host (IP) :</source>
        <translation>Host (IP):</translation>
    </message>
    <message>
        <source>Port :</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>(vide si pas d&apos;authentification)</source>
        <translation>(empty if no authentication)</translation>
    </message>
    <message>
        <source>Mot de passe :</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Interface réseau :</source>
        <translation>Network interface:</translation>
    </message>
    <message>
        <source>Commande :</source>
        <translation>Command:</translation>
    </message>
    <message>
        <source>Vidéoprojecteur :</source>
        <translation>Projector:</translation>
    </message>
    <message>
        <source>(aucun)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>Aucun vidéoprojecteur assigné - la cue ne peut pas être lancée</source>
        <translation>No projector assigned - the cue cannot be run</translation>
    </message>
    <message>
        <source>Automatique (défaut)</source>
        <translation>Automatic (default)</translation>
    </message>
    <message>
        <source>Allumer</source>
        <translation>Power on</translation>
    </message>
    <message>
        <source>Éteindre</source>
        <translation>Power off</translation>
    </message>
    <message>
        <source>État alimentation</source>
        <translation>Power status</translation>
    </message>
    <message>
        <source>Entrée RGB 1</source>
        <translation>RGB input 1</translation>
    </message>
    <message>
        <source>Entrée RGB 2</source>
        <translation>RGB input 2</translation>
    </message>
    <message>
        <source>Entrée Vidéo 1</source>
        <translation>Video input 1</translation>
    </message>
    <message>
        <source>Entrée Numérique 1</source>
        <translation>Digital input 1</translation>
    </message>
    <message>
        <source>Entrée Numérique 2</source>
        <translation>Digital input 2</translation>
    </message>
    <message>
        <source>Entrée Réseau</source>
        <translation>Network input</translation>
    </message>
    <message>
        <source>Masque vidéo ON</source>
        <translation>Video mute ON</translation>
    </message>
    <message>
        <source>Masque vidéo OFF</source>
        <translation>Video mute OFF</translation>
    </message>
    <message>
        <source>Masque audio ON</source>
        <translation>Audio mute ON</translation>
    </message>
    <message>
        <source>Masque audio OFF</source>
        <translation>Audio mute OFF</translation>
    </message>
    <message>
        <source>Masque A/V ON</source>
        <translation>A/V mute ON</translation>
    </message>
    <message>
        <source>Masque A/V OFF</source>
        <translation>A/V mute OFF</translation>
    </message>
    <message>
        <source>Image figée ON</source>
        <translation>Freeze ON</translation>
    </message>
    <message>
        <source>Image figée OFF</source>
        <translation>Freeze OFF</translation>
    </message>
    <message>
        <source>Shutter fermé (image coupée)</source>
        <translation>Shutter closed (picture off)</translation>
    </message>
    <message>
        <source>Shutter ouvert (image rétablie)</source>
        <translation>Shutter open (picture restored)</translation>
    </message>
    <message>
        <source>Produit (facultatif)...</source>
        <translation>Product (optional)...</translation>
    </message>
    <message>
        <source>Produit :</source>
        <translation>Product:</translation>
    </message>
    <message>
        <source>Action...</source>
        <translation>Action...</translation>
    </message>
    <message>
        <source>Déclencher un playback (GO, par numéro utilisateur)</source>
        <translation>Fire a playback (GO, by user number)</translation>
    </message>
    <message>
        <source>Arrêter un playback (par titanId)</source>
        <translation>Stop a playback (by titanId)</translation>
    </message>
    <message>
        <source>Arrêter tous les playbacks</source>
        <translation>Stop all playbacks</translation>
    </message>
    <message>
        <source>Méthode :</source>
        <translation>Method:</translation>
    </message>
    <message>
        <source>URL :</source>
        <translation>URL:</translation>
    </message>
    <message>
        <source>Ce n&apos;est pas une adresse réseau : rien ne sera ouvert.</source>
        <translation>This is not a network address: nothing will be opened.</translation>
    </message>
    <message>
        <source>Une par ligne : Clé: Valeur
ex. Authorization: Bearer xxxxx</source>
        <translation>One per line: Key: Value
e.g. Authorization: Bearer xxxxx</translation>
    </message>
    <message>
        <source>Afficher les valeurs secrètes</source>
        <translation>Show secret values</translation>
    </message>
    <message>
        <source>Les en-têtes sont enregistrés en clair dans le fichier du spectacle.</source>
        <translation>Headers are saved in clear in the show file.</translation>
    </message>
    <message>
        <source>Headers :</source>
        <translation>Headers:</translation>
    </message>
    <message>
        <source>Body :</source>
        <translation>Body:</translation>
    </message>
    <message>
        <source>Timeout :</source>
        <translation>Timeout:</translation>
    </message>
    <message>
        <source>Dernière réponse :</source>
        <translation>Last response:</translation>
    </message>
    <message>
        <source>Cut vers Input 1</source>
        <translation>Cut to Input 1</translation>
    </message>
    <message>
        <source>Fade vers Input 1 (1s)</source>
        <translation>Fade to Input 1 (1s)</translation>
    </message>
    <message>
        <source>Changer un texte (titre)</source>
        <translation>Change a text (title)</translation>
    </message>
    <message>
        <source>Allumer (blanc, 100%)</source>
        <translation>Turn on (white, 100%)</translation>
    </message>
    <message>
        <source>Couleur unie (rouge)</source>
        <translation>Solid colour (red)</translation>
    </message>
    <message>
        <source>Charger un preset (n°1)</source>
        <translation>Load a preset (no. 1)</translation>
    </message>
    <message>
        <source>Appuyer sur un bouton (page/ligne/col)</source>
        <translation>Press a button (page/row/col)</translation>
    </message>
    <message>
        <source>Maintenir enfoncé (down)</source>
        <translation>Hold down (down)</translation>
    </message>
    <message>
        <source>Relâcher (up)</source>
        <translation>Release (up)</translation>
    </message>
    <message>
        <source>Allumer une lampe</source>
        <translation>Turn on a light</translation>
    </message>
    <message>
        <source>Éteindre une lampe</source>
        <translation>Turn off a light</translation>
    </message>
    <message>
        <source>Couleur (rouge, luminosité max)</source>
        <translation>Colour (red, max brightness)</translation>
    </message>
    <message>
        <source>Activer une scène de groupe</source>
        <translation>Activate a group scene</translation>
    </message>
    <message>
        <source>Allumer (relais 0)</source>
        <translation>Turn on (relay 0)</translation>
    </message>
    <message>
        <source>Éteindre (relais 0)</source>
        <translation>Turn off (relay 0)</translation>
    </message>
    <message>
        <source>Allumer avec minuterie (30s)</source>
        <translation>Turn on with timer (30s)</translation>
    </message>
    <message>
        <source>Allumer une entité (light.turn_on)</source>
        <translation>Turn on an entity (light.turn_on)</translation>
    </message>
    <message>
        <source>Éteindre une entité (light.turn_off)</source>
        <translation>Turn off an entity (light.turn_off)</translation>
    </message>
    <message>
        <source>Déclencher une scène</source>
        <translation>Trigger a scene</translation>
    </message>
    <message>
        <source>Envoyer un message (webhook)</source>
        <translation>Send a message (webhook)</translation>
    </message>
    <message>
        <source>Déclencher un workflow (webhook)</source>
        <translation>Trigger a workflow (webhook)</translation>
    </message>
    <message>
        <source>Envoyer une notification</source>
        <translation>Send a notification</translation>
    </message>
    <message>
        <source>Envoyer avec titre et priorité haute</source>
        <translation>Send with title and high priority</translation>
    </message>
    <message>
        <source>Envoyer une notification simple</source>
        <translation>Send a simple notification</translation>
    </message>
    <message>
        <source>Envoyer avec titre et priorité</source>
        <translation>Send with title and priority</translation>
    </message>
    <message>
        <source>Serveur MCP (pilotage par IA)</source>
        <translation>MCP server (AI control)</translation>
    </message>
    <message>
        <source>Activer le serveur</source>
        <translation>Enable the server</translation>
    </message>
    <message>
        <source>Port d&apos;écoute:</source>
        <translation>Listening port:</translation>
    </message>
    <message>
        <source>Localhost (127.0.0.1)</source>
        <translation>Localhost (127.0.0.1)</translation>
    </message>
    <message>
        <source>Toutes les interfaces (0.0.0.0)</source>
        <translation>All interfaces (0.0.0.0)</translation>
    </message>
    <message>
        <source>Copier</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Régénérer</source>
        <translation>Regenerate</translation>
    </message>
    <message>
        <source>Jeton d&apos;accès:</source>
        <translation>Access token:</translation>
    </message>
    <message>
        <source>Ce jeton est requis (en-tête Authorization: Bearer ...) même en localhost. Le régénérer révoque immédiatement l&apos;accès de tout client déjà configuré avec l&apos;ancien jeton.</source>
        <translation>This token is required (Authorization: Bearer ... header) even on localhost. Regenerating it immediately revokes access for any client already configured with the old token.</translation>
    </message>
    <message>
        <source>IA / MCP</source>
        <translation>AI / MCP</translation>
    </message>
    <message>
        <source>Session coworking</source>
        <translation>Coworking session</translation>
    </message>
    <message>
        <source>Démarrer une session (cette machine = hôte)</source>
        <translation>Start a session (this machine = host)</translation>
    </message>
    <message>
        <source>Nom de la session :</source>
        <translation>Session name:</translation>
    </message>
    <message>
        <source>Démarrer comme hôte</source>
        <translation>Start as host</translation>
    </message>
    <message>
        <source>Rejoindre une session (cette machine = client)</source>
        <translation>Join a session (this machine = client)</translation>
    </message>
    <message>
        <source>Sessions détectées sur le réseau :</source>
        <translation>Sessions found on the network:</translation>
    </message>
    <message>
        <source>Recherche… ou saisissez l&apos;IP manuellement.</source>
        <translation>Searching… or enter the IP manually.</translation>
    </message>
    <message>
        <source>IP :</source>
        <translation>IP:</translation>
    </message>
    <message>
        <source>Rejoindre</source>
        <translation>Join</translation>
    </message>
    <message>
        <source>Une session coworking est déjà active.</source>
        <translation>A coworking session is already active.</translation>
    </message>
    <message>
        <source>Fermer la session</source>
        <translation>Close the session</translation>
    </message>
    <message>
        <source>Général</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Surfaces</source>
        <translation>Surfaces</translation>
    </message>
    <message>
        <source>Vidéo</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Sortant (Patch)</source>
        <translation>Outgoing (Patch)</translation>
    </message>
    <message>
        <source>Entrant (Serveur)</source>
        <translation>Incoming (Server)</translation>
    </message>
    <message>
        <source>Démarrer automatiquement avec Torvaline</source>
        <translation>Start automatically with Torvaline</translation>
    </message>
    <message>
        <source>Sinon, comme le coworking, le serveur reste éteint tant qu&apos;il n&apos;est pas réactivé manuellement ici à chaque session.</source>
        <translation>Otherwise, as with coworking, the server stays off until it is manually re-enabled here in each session.</translation>
    </message>
    <message>
        <source>Aide : exemples de configuration (Claude, Codex...)</source>
        <translation>Help: configuration examples (Claude, Codex...)</translation>
    </message>
    <message>
        <source>Configuration client MCP</source>
        <translation>MCP client configuration</translation>
    </message>
    <message>
        <source>Exemples de configuration pour connecter un client MCP (IA) à cette session Torvaline. Remplacez l&apos;URL par l&apos;adresse réseau de cette machine si le client tourne sur un autre poste.</source>
        <translation>Configuration examples for connecting an MCP (AI) client to this Torvaline session. Replace the URL with this machine&apos;s network address if the client runs on another computer.</translation>
    </message>
    <message>
        <source>Pause / Resume</source>
        <translation>Pause / Resume</translation>
    </message>
    <message>
        <source>Pause générale</source>
        <translation>Global pause</translation>
    </message>
    <message>
        <source>Tester la cue sélectionnée</source>
        <translation>Test the selected cue</translation>
    </message>
    <message>
        <source>Annuler la dernière action</source>
        <translation>Undo the last action</translation>
    </message>
    <message>
        <source>Rétablir</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Tout sélectionner</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Ajouter une cue</source>
        <translation>Add a cue</translation>
    </message>
    <message>
        <source>Afficher la Timeline</source>
        <translation>Show the Timeline</translation>
    </message>
    <message>
        <source>Console de mixage</source>
        <translation>Mixing console</translation>
    </message>
    <message>
        <source>Moniteur Preview</source>
        <translation>Preview monitor</translation>
    </message>
    <message>
        <source>Raccourcis et aide</source>
        <translation>Shortcuts and help</translation>
    </message>
    <message>
        <source>Affichage</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Les raccourcis marchent dans toutes les fenêtres, sauf celle-ci. Une touche tapée dans un champ de saisie reste au champ. Cliquer &apos;MIDI Learn&apos; puis envoyer un message CC ou Note depuis votre contrôleur.</source>
        <translation>Shortcuts work in every window except this one. A key typed in an input field stays in the field. Click &apos;MIDI Learn&apos; then send a CC or Note message from your controller.</translation>
    </message>
    <message>
        <source>Clavier</source>
        <translation>Keyboard</translation>
    </message>
    <message>
        <source>Effacer l&apos;assignation MIDI</source>
        <translation>Clear the MIDI assignment</translation>
    </message>
    <message>
        <source>Raccourci utilisé deux fois, aucune des deux actions ne partira :</source>
        <translation>Shortcut used twice, neither action will fire:</translation>
    </message>
    <message>
        <source>Envoyer un message depuis le contrôleur MIDI pour :</source>
        <translation>Send a message from the MIDI controller for:</translation>
    </message>
    <message>
        <source>Assigné :</source>
        <translation>Assigned:</translation>
    </message>
    <message>
        <source>Dans la liste des cues</source>
        <translation>In the cue list</translation>
    </message>
    <message>
        <source>Coller</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Suppr</source>
        <translation>Del</translation>
    </message>
    <message>
        <source>Déplier / replier tous les groupes</source>
        <translation>Expand / collapse all groups</translation>
    </message>
    <message>
        <source>Dans la Timeline</source>
        <translation>In the Timeline</translation>
    </message>
    <message>
        <source>Cue voisine</source>
        <translation>Adjacent cue</translation>
    </message>
    <message>
        <source>Déplacer la cue</source>
        <translation>Move the cue</translation>
    </message>
    <message>
        <source>Maj</source>
        <translation>Shift</translation>
    </message>
    <message>
        <source>Déplacer finement</source>
        <translation>Fine move</translation>
    </message>
    <message>
        <source>Première / dernière cue</source>
        <translation>First / last cue</translation>
    </message>
    <message>
        <source>Début</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>Fin</source>
        <translation>End</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Tout afficher</source>
        <translation>Show all</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>Modifier les raccourcis...</source>
        <translation>Edit shortcuts...</translation>
    </message>
    <message>
        <source>Diagnostic et support...</source>
        <translation>Diagnostics and support...</translation>
    </message>
    <message>
        <source>Effacer</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Seuls les périphériques choisis ici pilotent le logiciel (raccourcis MIDI, console de mixage). Si aucun n&apos;est choisi, tous les périphériques branchés sont écoutés. Un périphérique rebranché, même sur une autre prise, est repris automatiquement.</source>
        <translation>Only the devices chosen here control the software (MIDI shortcuts, mixing console). If none is chosen, all connected devices are listened to. A device plugged back in, even into another socket, is picked up again automatically.</translation>
    </message>
    <message>
        <source>Aucun périphérique MIDI d&apos;entrée n&apos;est ouvert.</source>
        <translation>No MIDI input device is open.</translation>
    </message>
    <message>
        <source>Vérifier le branchement et les périphériques choisis dans l&apos;onglet MIDI.</source>
        <translation>Check the connection and the devices chosen in the MIDI tab.</translation>
    </message>
    <message>
        <source>Collaborateurs</source>
        <translation>Collaborators</translation>
    </message>
    <message>
        <source>Clients connectés à la session. Ajustez le niveau d&apos;accès de chacun ; le changement est immédiat.</source>
        <translation>Clients connected to the session. Adjust each one&apos;s access level; the change is immediate.</translation>
    </message>
    <message>
        <source>Aucun client connecté.</source>
        <translation>No client connected.</translation>
    </message>
    <message>
        <source>Routing distant (hôte)</source>
        <translation>Remote routing (host)</translation>
    </message>
    <message>
        <source>Sorties et surfaces vidéo de la machine hôte. Les modifications sont envoyées à l&apos;hôte et s&apos;appliquent pour tout le monde.</source>
        <translation>Video outputs and surfaces of the host machine. Changes are sent to the host and apply for everyone.</translation>
    </message>
    <message>
        <source>+ Sortie</source>
        <translation>+ Output</translation>
    </message>
    <message>
        <source>Sortie sélectionnée</source>
        <translation>Selected output</translation>
    </message>
    <message>
        <source>+ Surface</source>
        <translation>+ Surface</translation>
    </message>
    <message>
        <source>Surface sélectionnée</source>
        <translation>Selected surface</translation>
    </message>
    <message>
        <source>0 (4 coins)</source>
        <translation>0 (4 corners)</translation>
    </message>
    <message>
        <source>Mire (aide au réglage à distance)</source>
        <translation>Test pattern (aid for remote adjustment)</translation>
    </message>
    <message>
        <source>Sorties audio et patch de la machine hôte. Les modifications sont envoyées à l&apos;hôte et s&apos;appliquent pour tout le monde.</source>
        <translation>Audio outputs and patch of the host machine. Changes are sent to the host and apply for everyone.</translation>
    </message>
    <message>
        <source>Nom :</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Interface hôte :</source>
        <translation>Host interface:</translation>
    </message>
    <message>
        <source>Canaux :</source>
        <translation>Channels:</translation>
    </message>
    <message>
        <source>(Sortie par défaut du système hôte)</source>
        <translation>(Host system default output)</translation>
    </message>
    <message>
        <source>Sortie Audio</source>
        <translation>Audio output</translation>
    </message>
    <message>
        <source>Patches OSC sortants et serveur entrant de la machine hôte. Les modifications sont envoyées à l&apos;hôte et s&apos;appliquent pour tout le monde.</source>
        <translation>Outgoing OSC patches and incoming server of the host machine. Changes are sent to the host and apply for everyone.</translation>
    </message>
    <message>
        <source>Port d&apos;écoute :</source>
        <translation>Listening port:</translation>
    </message>
    <message>
        <source>Interface (hôte) :</source>
        <translation>Interface (host):</translation>
    </message>
    <message>
        <source>Surface</source>
        <translation>Surface</translation>
    </message>
    <message>
        <source>Sorties (écrans de l&apos;hôte)</source>
        <translation>Outputs (host screens)</translation>
    </message>
    <message>
        <source>Écran hôte :</source>
        <translation>Host screen:</translation>
    </message>
    <message>
        <source>Surfaces de projection</source>
        <translation>Projection surfaces</translation>
    </message>
    <message>
        <source>Sortie :</source>
        <translation>Output:</translation>
    </message>
    <message>
        <source>Warp de la surface sélectionnée</source>
        <translation>Warp of the selected surface</translation>
    </message>
    <message>
        <source>Cols:</source>
        <translation>Cols:</translation>
    </message>
    <message>
        <source>Lignes:</source>
        <translation>Rows:</translation>
    </message>
    <message>
        <source>Sorties audio</source>
        <translation>Audio outputs</translation>
    </message>
    <message>
        <source>Patch (cocher pour router un canal patch vers une sortie audio de l&apos;hôte)</source>
        <translation>Patch (check to route a patch channel to an audio output of the host)</translation>
    </message>
    <message>
        <source>(Aucune, non assigné)</source>
        <translation>(None, unassigned)</translation>
    </message>
    <message>
        <source>Écran</source>
        <translation>Screen</translation>
    </message>
    <message>
        <source>Largeur de la sphère dans la surface de projection (100 % = pleine largeur)</source>
        <translation>Width of the sphere within the projection surface (100% = full width)</translation>
    </message>
    <message>
        <source>Hauteur de la sphère dans la surface de projection (100 % = pleine hauteur)</source>
        <translation>Height of the sphere within the projection surface (100% = full height)</translation>
    </message>
    <message>
        <source>Décalage horizontal de la sphère (0 = centrée)</source>
        <translation>Horizontal offset of the sphere (0 = centred)</translation>
    </message>
    <message>
        <source>Décalage vertical de la sphère (0 = centrée)</source>
        <translation>Vertical offset of the sphere (0 = centred)</translation>
    </message>
    <message>
        <source>Largeur :</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>Hauteur :</source>
        <translation>Height:</translation>
    </message>
    <message>
        <source>Décalage X :</source>
        <translation>X offset:</translation>
    </message>
    <message>
        <source>Décalage Y :</source>
        <translation>Y offset:</translation>
    </message>
    <message>
        <source>Importer une conduite...</source>
        <translation>Import a cue list...</translation>
    </message>
    <message>
        <source>L&apos;import d&apos;une conduite n&apos;est pas disponible pendant une session de coworking. Fermez la session, importez, puis relancez-la.</source>
        <translation>Importing a cue list is not available during a coworking session. Close the session, import, then restart it.</translation>
    </message>
    <message>
        <source>Ce fichier n&apos;est pas une conduite QLab 5 lisible.</source>
        <translation>This file is not a readable QLab 5 cue list.</translation>
    </message>
    <message>
        <source>Médias introuvables :</source>
        <translation>Media not found:</translation>
    </message>
    <message>
        <source>Indiquer le dossier où ils se trouvent ?</source>
        <translation>Point to the folder where they are?</translation>
    </message>
    <message>
        <source>Dossier des médias</source>
        <translation>Media folder</translation>
    </message>
    <message>
        <source>Rapport d&apos;import</source>
        <translation>Import report</translation>
    </message>
    <message>
        <source>Importées :</source>
        <translation>Imported:</translation>
    </message>
    <message>
        <source>Partielles :</source>
        <translation>Partial:</translation>
    </message>
    <message>
        <source>Non importées :</source>
        <translation>Not imported:</translation>
    </message>
    <message>
        <source>Une cue sans équivalent est gardée désarmée, avec son numéro et son nom : la conduite garde sa numérotation.</source>
        <translation>A cue with no equivalent is kept disarmed, with its number and name: the cue list keeps its numbering.</translation>
    </message>
    <message>
        <source>Détail</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Importée</source>
        <translation>Imported</translation>
    </message>
    <message>
        <source>Partielle</source>
        <translation>Partial</translation>
    </message>
    <message>
        <source>Non importée</source>
        <translation>Not imported</translation>
    </message>
    <message>
        <source>Média introuvable : {chemin}</source>
        <translation>Media not found: {chemin}</translation>
    </message>
    <message>
        <source>Surface de projection à choisir</source>
        <translation>Projection surface to choose</translation>
    </message>
    <message>
        <source>Fondu d&apos;entrée ou de sortie de QLab non repris</source>
        <translation>QLab fade in or fade out not carried over</translation>
    </message>
    <message>
        <source>Destination réseau inconnue</source>
        <translation>Unknown network destination</translation>
    </message>
    <message>
        <source>Message OSC vide</source>
        <translation>Empty OSC message</translation>
    </message>
    <message>
        <source>Message MIDI repris de QLab (commande {commande}, canal {canal}, {octet1}, {octet2}) : vérifier le type et la sortie MIDI</source>
        <translation>MIDI message taken from QLab (command {commande}, channel {canal}, {octet1}, {octet2}): check the type and the MIDI output</translation>
    </message>
    <message>
        <source>Message MIDI de QLab non pris en charge (type {type}, commande {commande})</source>
        <translation>Unsupported QLab MIDI message (type {type}, command {commande})</translation>
    </message>
    <message>
        <source>Aucun niveau ni opacité à faire varier</source>
        <translation>No level or opacity to change</translation>
    </message>
    <message>
        <source>Cible introuvable</source>
        <translation>Target not found</translation>
    </message>
    <message>
        <source>Note de QLab reprise en séparateur</source>
        <translation>QLab memo carried over as a separator</translation>
    </message>
    <message>
        <source>Cue QLab « {type} » sans équivalent dans Torvaline</source>
        <translation>QLab “{type}” cue with no equivalent in Torvaline</translation>
    </message>
    <message>
        <source>Groupe déplié : ses cues prennent sa place, un GO chacune</source>
        <translation>Group unfolded: its cues take its place, one GO each</translation>
    </message>
    <message>
        <source>Mode de groupe QLab {mode} repris en lecture enchaînée : à vérifier</source>
        <translation>QLab group mode {mode} carried over as playlist: to check</translation>
    </message>
    <message>
        <source>Aucun hôte assigné - la cue ne peut pas être lancée</source>
        <translation>No host assigned - the cue cannot be run</translation>
    </message>
    <message>
        <source>Protocole :</source>
        <translation>Protocol:</translation>
    </message>
    <message>
        <source>Hôte</source>
        <translation>Host</translation>
    </message>
    <message>
        <source>Hôte :</source>
        <translation>Host:</translation>
    </message>
    <message>
        <source>Texte (UTF-8)</source>
        <translation>Text (UTF-8)</translation>
    </message>
    <message>
        <source>Hexadécimal</source>
        <translation>Hexadecimal</translation>
    </message>
    <message>
        <source>Format du message</source>
        <translation>Message format</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Message :</source>
        <translation>Message:</translation>
    </message>
    <message>
        <source>Aucune (message seul)</source>
        <translation>None (message only)</translation>
    </message>
    <message>
        <source>Fin de ligne ajoutée</source>
        <translation>Line ending added</translation>
    </message>
    <message>
        <source>Fin de ligne :</source>
        <translation>Line ending:</translation>
    </message>
    <message>
        <source>Délai de connexion</source>
        <translation>Connection timeout</translation>
    </message>
    <message>
        <source>Délai de connexion :</source>
        <translation>Connection timeout:</translation>
    </message>
    <message>
        <source>Dernier envoi :</source>
        <translation>Last sent:</translation>
    </message>
    <message>
        <source>Message refusé : plus de {max} octets</source>
        <translation>Message rejected: more than {max} bytes</translation>
    </message>
    <message>
        <source>Message refusé : hexadécimal invalide (chiffres 0-9 et A-F, par paires, espaces permis)</source>
        <translation>Message rejected: invalid hexadecimal (digits 0-9 and A-F, in pairs, spaces allowed)</translation>
    </message>
    <message>
        <source>Message refusé</source>
        <translation>Message rejected</translation>
    </message>
    <message>
        <source>Aucun serveur MQTT assigné - la cue ne peut pas être lancée</source>
        <translation>No MQTT server assigned - the cue cannot be run</translation>
    </message>
    <message>
        <source>Serveur MQTT</source>
        <translation>MQTT server</translation>
    </message>
    <message>
        <source>Serveur MQTT :</source>
        <translation>MQTT server:</translation>
    </message>
    <message>
        <source>Sujet</source>
        <translation>Topic</translation>
    </message>
    <message>
        <source>Sujet :</source>
        <translation>Topic:</translation>
    </message>
    <message>
        <source>0 : au plus une fois</source>
        <translation>0: at most once</translation>
    </message>
    <message>
        <source>1 : au moins une fois (accusé de réception)</source>
        <translation>1: at least once (acknowledged)</translation>
    </message>
    <message>
        <source>Conserver sur le serveur (retain)</source>
        <translation>Keep on the server (retain)</translation>
    </message>
    <message>
        <source>Sujet refusé : ni + ni # dans un sujet de publication</source>
        <translation>Topic rejected: neither + nor # in a publish topic</translation>
    </message>
    <message>
        <source>Sujet refusé : caractère nul</source>
        <translation>Topic refused: null character</translation>
    </message>
    <message>
        <source>Sujet refusé : plus de {max} octets</source>
        <translation>Topic refused: more than {max} bytes</translation>
    </message>
    <message>
        <source>Serveurs MQTT (brokers). Une cue MQTT choisit l&apos;un d&apos;entre eux et publie un message sur un sujet. Identifiant et mot de passe restent sur ce poste.</source>
        <translation>MQTT servers (brokers). An MQTT cue picks one of them and publishes a message on a topic. Username and password stay on this computer.</translation>
    </message>
    <message>
        <source>Modifications non enregistrées</source>
        <translation>Unsaved changes</translation>
    </message>
    <message>
        <source>Le projet contient des modifications non enregistrées. Les enregistrer avant de fermer ?</source>
        <translation>The project has unsaved changes. Save them before closing?</translation>
    </message>
    <message>
        <source>Ne pas enregistrer</source>
        <translation>Don&apos;t save</translation>
    </message>
    <message>
        <source>Ce dossier existe déjà et n&apos;est pas vide : les fichiers de même nom y seront remplacés. Continuer ?</source>
        <translation>This folder already exists and is not empty: files with the same names will be replaced. Continue?</translation>
    </message>
    <message>
        <source>Sortie « {output} » ({device}) perdue : son coupé jusqu&apos;à son retour</source>
        <translation>Output &quot;{output}&quot; ({device}) lost: no sound until it comes back</translation>
    </message>
    <message>
        <source>Sortie ({device}) perdue : son coupé jusqu&apos;à son retour</source>
        <translation>Output ({device}) lost: no sound until it comes back</translation>
    </message>
    <message>
        <source>Sortie « {output} » ({device}) : ouverture impossible</source>
        <translation>Output &quot;{output}&quot; ({device}): cannot open</translation>
    </message>
    <message>
        <source>Sortie ({device}) : ouverture impossible</source>
        <translation>Output ({device}): cannot open</translation>
    </message>
    <message>
        <source>Sortie « {output} » de retour</source>
        <translation>Output &quot;{output}&quot; is back</translation>
    </message>
    <message>
        <source>Sortie ({device}) de retour</source>
        <translation>Output ({device}) is back</translation>
    </message>
    <message>
        <source>Alerte des sorties audio</source>
        <translation>Audio output alert</translation>
    </message>
    <message>
        <source>Le projet contient des modifications non enregistrées. Les enregistrer avant d&apos;ouvrir un autre projet ?</source>
        <translation>The project has unsaved changes. Save them before opening another project?</translation>
    </message>
    <message>
        <source>Le projet contient des modifications non enregistrées. Les enregistrer avant de créer un nouveau projet ?</source>
        <translation>The project has unsaved changes. Save them before creating a new project?</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir « {fichier} » :
{raison}</source>
        <translation>Cannot open &quot;{fichier}&quot;:
{raison}</translation>
    </message>
    <message>
        <source>Impossible d&apos;enregistrer « {fichier} » :
{raison}</source>
        <translation>Cannot save &quot;{fichier}&quot;:
{raison}</translation>
    </message>
    <message>
        <source>Sauvegarde automatique de {nom} impossible : {erreur}</source>
        <translation>Autosave of {nom} failed: {erreur}</translation>
    </message>
    <message>
        <source>Lecture du fichier impossible : {erreur}</source>
        <translation>The file cannot be read: {erreur}</translation>
    </message>
    <message>
        <source>Création d&apos;un fichier dans le dossier impossible : {erreur}</source>
        <translation>No file can be created in the folder: {erreur}</translation>
    </message>
    <message>
        <source>Écriture du fichier impossible : {erreur}</source>
        <translation>The file cannot be written: {erreur}</translation>
    </message>
    <message>
        <source>Remplacement de l&apos;ancien fichier impossible : {erreur}</source>
        <translation>The old file cannot be replaced: {erreur}</translation>
    </message>
    <message>
        <source>Ce n&apos;est pas un fichier ordinaire</source>
        <translation>This is not a regular file</translation>
    </message>
    <message>
        <source>Le fichier est trop grand</source>
        <translation>The file is too large</translation>
    </message>
    <message>
        <source>Le chemin contient un caractère nul</source>
        <translation>The path contains a null character</translation>
    </message>
    <message>
        <source>Le fichier n&apos;est pas un document JSON valide</source>
        <translation>The file is not a valid JSON document</translation>
    </message>
    <message>
        <source>Ce fichier n&apos;est pas un show Torvaline</source>
        <translation>This file is not a Torvaline show</translation>
    </message>
    <message>
        <source>Ce show ne contient aucune liste de cues</source>
        <translation>This show holds no cue list</translation>
    </message>
    <message>
        <source>Contenu du show illisible : {detail}</source>
        <translation>The show&apos;s content cannot be read: {detail}</translation>
    </message>
    <message>
        <source>Un texte du show n&apos;est pas de l&apos;UTF-8 valide</source>
        <translation>A text of the show is not valid UTF-8</translation>
    </message>
    <message>
        <source>Le show ferait {taille} Mo, plus que les {max} Mo qu&apos;un show peut avoir pour se rouvrir : le fichier sur le disque n&apos;a pas été modifié</source>
        <translation>The show would take {taille} MB, more than the {max} MB a show may take to open again: the file on disk was not changed</translation>
    </message>
    <message>
        <source>Le show contient {nombre} valeurs, plus que les {max} qu&apos;un show peut contenir pour se rouvrir : le fichier sur le disque n&apos;a pas été modifié</source>
        <translation>The show holds {nombre} values, more than the {max} a show may hold to open again: the file on disk was not changed</translation>
    </message>
    <message>
        <source>Le show contient {nombre} cues, plus que les {max} qu&apos;un show peut contenir pour se rouvrir : le fichier sur le disque n&apos;a pas été modifié</source>
        <translation>The show holds {nombre} cues, more than the {max} a show may hold to open again: the file on disk was not changed</translation>
    </message>
    <message>
        <source>fichier ou dossier introuvable</source>
        <translation>no such file or folder</translation>
    </message>
    <message>
        <source>un élément du chemin n&apos;est pas un dossier</source>
        <translation>part of the path is not a folder</translation>
    </message>
    <message>
        <source>permission refusée</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>c&apos;est un dossier</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>plus de place sur le disque</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <source>disque en lecture seule</source>
        <translation>read-only disk</translation>
    </message>
    <message>
        <source>erreur d&apos;entrée-sortie du disque</source>
        <translation>disk input/output error</translation>
    </message>
    <message>
        <source>fichier occupé par un autre programme</source>
        <translation>file in use by another program</translation>
    </message>
    <message>
        <source>nom de fichier trop long</source>
        <translation>file name too long</translation>
    </message>
    <message>
        <source>trop de liens symboliques dans le chemin</source>
        <translation>too many symbolic links in the path</translation>
    </message>
    <message>
        <source>trop de fichiers ouverts</source>
        <translation>too many open files</translation>
    </message>
    <message>
        <source>mémoire insuffisante</source>
        <translation>not enough memory</translation>
    </message>
    <message>
        <source>erreur du système n° {code}</source>
        <translation>system error {code}</translation>
    </message>
    <message>
        <source>Seul un projet qui a déjà un fichier est enregistré automatiquement ; pendant la lecture d&apos;une cue, l&apos;enregistrement attend la fin de la lecture.</source>
        <translation>Only a project that already has a file is saved automatically; while a cue plays, the save waits for playback to end.</translation>
    </message>
    <message>
        <source>Le fichier ne contient ni mot de passe ni jeton, et seul votre compte peut le lire.</source>
        <translation>The file holds no password or token, and only your account can read it.</translation>
    </message>
    <message>
        <source>Les réglages n&apos;ont pas pu être enregistrés : {error}</source>
        <translation>The settings could not be saved: {error}</translation>
    </message>
    <message>
        <source>Ce fichier change l&apos;accès aux serveurs de cette machine :</source>
        <translation>This file changes who can reach this machine&apos;s servers:</translation>
    </message>
    <message>
        <source>Importer sans changer les serveurs</source>
        <translation>Import without changing the servers</translation>
    </message>
    <message>
        <source>Réglages importés.</source>
        <translation>Settings imported.</translation>
    </message>
    <message>
        <source>Valeurs ignorées (type ou plage incorrects) : {keys}</source>
        <translation>Values ignored (wrong type or range): {keys}</translation>
    </message>
    <message>
        <source>Fader d&apos;executor avec fondu</source>
        <translation>Executor fader with fade</translation>
    </message>
    <message>
        <source>Executor</source>
        <translation>Executor</translation>
    </message>
    <message>
        <source>Durée fondu (s)</source>
        <translation>Fade time (s)</translation>
    </message>
    <message>
        <source>Aller à (timecode ou secondes)</source>
        <translation>Go to (timecode or seconds)</translation>
    </message>
    <message>
        <source>Timecode (HH:MM:SS:FF) ou secondes</source>
        <translation>Timecode (HH:MM:SS:FF) or seconds</translation>
    </message>
    <message>
        <source>Scène suivante (liste A)</source>
        <translation>Next scene (list A)</translation>
    </message>
    <message>
        <source>Préparer N° de scène (étape 1/2)</source>
        <translation>Prepare scene number (step 1/2)</translation>
    </message>
    <message>
        <source>Index de scène dans la Show</source>
        <translation>Scene index in the Show</translation>
    </message>
    <message>
        <source>Déclencher GO sur scène préparée (étape 2/2)</source>
        <translation>Trigger GO on the prepared scene (step 2/2)</translation>
    </message>
    <message>
        <source>{adresse} (indisponible)</source>
        <translation>{adresse} (unavailable)</translation>
    </message>
    <message>
        <source>Afficher le jeton</source>
        <translation>Show the token</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir la mire : {raison}</source>
        <translation>Could not open the test pattern: {raison}</translation>
    </message>
    <message>
        <source>Fichier introuvable - la cue ne peut pas être lancée</source>
        <translation>File not found - the cue cannot be run</translation>
    </message>
    <message>
        <source>Fichier illisible - la cue ne peut pas être lancée</source>
        <translation>File cannot be read - the cue cannot be run</translation>
    </message>
    <message>
        <source>Format de fichier non pris en charge - la cue ne peut pas être lancée</source>
        <translation>Unsupported file format - the cue cannot be run</translation>
    </message>
    <message>
        <source>Surface « {surface} » : écran {n} non connecté, image envoyée sur l&apos;écran {m}</source>
        <translation>Surface “{surface}”: screen {n} not connected, picture sent to screen {m}</translation>
    </message>
    <message>
        <source>Impossible de lire la vidéo « {fichier} » : {raison}</source>
        <translation>Cannot play the video &quot;{fichier}&quot;: {raison}</translation>
    </message>
    <message>
        <source>Impossible de lire le flux « {adresse} » : {raison}</source>
        <translation>Cannot play the stream &quot;{adresse}&quot;: {raison}</translation>
    </message>
    <message>
        <source>aucun fichier</source>
        <translation>no file</translation>
    </message>
    <message>
        <source>aucune fenêtre de sortie</source>
        <translation>no output window</translation>
    </message>
    <message>
        <source>adresse de flux non réseau</source>
        <translation>not a network stream address</translation>
    </message>
    <message>
        <source>une cue vidéo n&apos;ouvre que des fichiers locaux</source>
        <translation>a video cue opens local files only</translation>
    </message>
    <message>
        <source>média illisible</source>
        <translation>unreadable media</translation>
    </message>
    <message>
        <source>Image introuvable : {fichier}</source>
        <translation>Image not found: {fichier}</translation>
    </message>
    <message>
        <source>Image illisible (format inconnu ou fichier endommagé) : {fichier}</source>
        <translation>Unreadable image (unknown format or damaged file): {fichier}</translation>
    </message>
    <message>
        <source>Image refusée : {fichier} annonce {largeur} x {hauteur} pixels, au-delà de la limite de {limite} mégapixels</source>
        <translation>Image refused: {fichier} claims {largeur} x {hauteur} pixels, beyond the limit of {limite} megapixels</translation>
    </message>
    <message>
        <source>Image refusée : {fichier} pèse {taille} Mo, trop pour les pixels qu&apos;il annonce</source>
        <translation>Image refused: {fichier} weighs {taille} MB, too much for the pixels it announces</translation>
    </message>
    <message>
        <source>Image refusée : trop lourde pour les pixels qu&apos;elle annonce, ou de plus de {limite} mégapixels</source>
        <translation>Image refused: too heavy for the pixels it announces, or more than {limite} megapixels</translation>
    </message>
    <message>
        <source>Texte refusé : plus de {octets} octets ou de {lignes} lignes</source>
        <translation>Text refused: more than {octets} bytes or {lignes} lines</translation>
    </message>
    <message>
        <source>Lecture de l&apos;image interrompue : {fichier}</source>
        <translation>Image reading interrupted: {fichier}</translation>
    </message>
    <message>
        <source>ouverture impossible : {raison}</source>
        <translation>cannot open: {raison}</translation>
    </message>
    <message>
        <source>le fichier n&apos;est pas une vidéo que le programme sait lire</source>
        <translation>the file is not a video the program can read</translation>
    </message>
    <message>
        <source>aucune réponse en {secondes} s</source>
        <translation>no answer within {secondes} s</translation>
    </message>
    <message>
        <source>aucune image dans le flux</source>
        <translation>no picture in the stream</translation>
    </message>
    <message>
        <source>aucune piste image ni son</source>
        <translation>no picture or sound track</translation>
    </message>
    <message>
        <source>FFmpeg n&apos;a pas de décodeur pour {codec}</source>
        <translation>FFmpeg has no decoder for {codec}</translation>
    </message>
    <message>
        <source>décodeur {codec} inutilisable : {raison}</source>
        <translation>decoder {codec} unusable: {raison}</translation>
    </message>
    <message>
        <source>aucune image reçue depuis {secondes} s</source>
        <translation>no picture received for {secondes} s</translation>
    </message>
    <message>
        <source>lecture interrompue : {raison}</source>
        <translation>reading interrupted: {raison}</translation>
    </message>
    <message>
        <source>décodage impossible : {raison}</source>
        <translation>cannot decode: {raison}</translation>
    </message>
    <message>
        <source>image {format} impossible à convertir</source>
        <translation>{format} picture cannot be converted</translation>
    </message>
    <message>
        <source>erreur du décodeur : {raison}</source>
        <translation>decoder error: {raison}</translation>
    </message>
    <message>
        <source>erreur inconnue du décodeur</source>
        <translation>unknown decoder error</translation>
    </message>
    <message>
        <source>adresse non prise en charge ({schema})</source>
        <translation>unsupported address ({schema})</translation>
    </message>
    <message>
        <source>Adresse d&apos;écoute :</source>
        <translation>Listening address:</translation>
    </message>
    <message>
        <source>Code de session :</source>
        <translation>Session code:</translation>
    </message>
    <message>
        <source>Session hébergée : donnez ce code aux collaborateurs.</source>
        <translation>Hosted session: give this code to your collaborators.</translation>
    </message>
    <message>
        <source>Nouveau code</source>
        <translation>New code</translation>
    </message>
    <message>
        <source>Les machines déjà admises gardent leur accès ; seules les prochaines connexions demandent le nouveau code.</source>
        <translation>Machines already admitted keep their access; only the next connections need the new code.</translation>
    </message>
    <message>
        <source>Empreinte de cet hôte : {empreinte}</source>
        <translation>This host&apos;s fingerprint: {empreinte}</translation>
    </message>
    <message>
        <source>Connecté à {hote}</source>
        <translation>Connected to {hote}</translation>
    </message>
    <message>
        <source>Empreinte de l&apos;hôte : {empreinte}</source>
        <translation>Host&apos;s fingerprint: {empreinte}</translation>
    </message>
    <message>
        <source>Empreinte de l&apos;hôte : en attente de la connexion…</source>
        <translation>Host&apos;s fingerprint: waiting for the connection…</translation>
    </message>
    <message>
        <source>Révoquer</source>
        <translation>Revoke</translation>
    </message>
    <message>
        <source>Retire l&apos;accès de cette machine et ferme ses connexions ; elle devra de nouveau saisir le code de session.</source>
        <translation>Removes this machine&apos;s access and closes its connections; it will have to enter the session code again.</translation>
    </message>
    <message>
        <source>Donne le contrôle complet du spectacle et des appareils de cette machine.</source>
        <translation>Gives this machine full control of the show and the devices.</translation>
    </message>
    <message>
        <source>Lecture seule : votre niveau d&apos;accès ne permet pas de modifier le routage de l&apos;hôte.</source>
        <translation>Read only: your access level does not allow changing the host&apos;s routing.</translation>
    </message>
    <message>
        <source>(inconnu : %1)</source>
        <translation>(unknown: %1)</translation>
    </message>
    <message>
        <source>Supprimer la sortie « %1 » de la machine hôte ?</source>
        <translation>Remove the output “%1” from the host machine?</translation>
    </message>
    <message>
        <source>Surfaces placées sur cette sortie : %1</source>
        <translation>Surfaces placed on this output: %1</translation>
    </message>
    <message>
        <source>Supprimer la sortie</source>
        <translation>Remove output</translation>
    </message>
    <message>
        <source>Supprimer la surface</source>
        <translation>Remove surface</translation>
    </message>
    <message>
        <source>Supprimer la surface « %1 » de la machine hôte ?</source>
        <translation>Remove the surface “%1” from the host machine?</translation>
    </message>
    <message>
        <source>Supprimer la sortie audio</source>
        <translation>Remove audio output</translation>
    </message>
    <message>
        <source>Supprimer la sortie audio « %1 » de la machine hôte ? Le patch ne l&apos;utilisera plus.</source>
        <translation>Remove the audio output “%1” from the host machine? The patch will no longer use it.</translation>
    </message>
    <message>
        <source>Saisir une nouvelle valeur pour remplacer celle de l&apos;hôte. Elle est envoyée chiffrée à l&apos;hôte et n&apos;est pas conservée sur cette machine. Laissé vide, la valeur de l&apos;hôte est conservée. Elle ne s&apos;efface que sur la machine hôte.</source>
        <translation>Type a new value to replace the host&apos;s. It is sent encrypted to the host and not kept on this machine. Left empty, the host&apos;s value is kept. It can only be cleared on the host machine.</translation>
    </message>
    <message>
        <source>Port invalide : un nombre entier de 1 à 65535. Rien n&apos;a été envoyé.</source>
        <translation>Invalid port: a whole number from 1 to 65535. Nothing was sent.</translation>
    </message>
    <message>
        <source>Autoriser l&apos;assistant à piloter la lecture (GO, stop, pause)</source>
        <translation>Allow the assistant to control playback (GO, stop, pause)</translation>
    </message>
    <message>
        <source>Sans cette case, l&apos;assistant peut lire et modifier la conduite mais ne peut rien lancer ni arrêter sur scène.</source>
        <translation>Without this box, the assistant can read and edit the cue list but cannot start or stop anything on stage.</translation>
    </message>
    <message>
        <source>Assistant : {outil} {cue}</source>
        <translation>Assistant: {outil} {cue}</translation>
    </message>
    <message>
        <source>Média trouvé sous un nom qui ne diffère que par la casse : {chemin}</source>
        <translation>Media found under a name that differs only in letter case: {chemin}</translation>
    </message>
    <message>
        <source>Nombre de lectures QLab {nombre} ramené à {limite}</source>
        <translation>QLab play count {nombre} reduced to {limite}</translation>
    </message>
    <message>
        <source>⏳</source>
        <translation>⏳</translation>
    </message>
    <message>
        <source>Aperçu seul (rien sur les écrans)</source>
        <translation>Preview only (nothing on the screens)</translation>
    </message>
    <message>
        <source>Les cues lancées ensuite ne s&apos;affichent que dans ce moniteur, pas sur les écrans (répétition)</source>
        <translation>Cues started from now on show only in this monitor, not on the screens (rehearsal)</translation>
    </message>
    <message>
        <source>⚠ Surface de taille nulle</source>
        <translation>⚠ Zero-size surface</translation>
    </message>
    <message>
        <source>⚠ Fenêtres impossibles à composer : {n}</source>
        <translation>⚠ Windows that could not be composed: {n}</translation>
    </message>
    <message>
        <source>⚠ Source absente des réglages</source>
        <translation>⚠ Source no longer in the settings</translation>
    </message>
    <message>
        <source>Valeur MIDI de QLab {valeur} ramenée à {limite}</source>
        <translation>QLab MIDI value {valeur} brought to {limite}</translation>
    </message>
    <message>
        <source>... et {n} autres</source>
        <translation>... and {n} more</translation>
    </message>
    <message>
        <source>Torvaline peut envoyer une fois par jour des statistiques d&apos;usage anonymes : version, système, langue et familles de fonctions utilisées, sans nom ni contenu de spectacle. Les autoriser ?</source>
        <translation>Torvaline can send anonymous usage statistics once a day: version, system, language and the families of functions used, with no show name or content. Allow them?</translation>
    </message>
    <message>
        <source>Voir le contenu</source>
        <translation>Show the content</translation>
    </message>
    <message>
        <source>Contenu des statistiques d&apos;usage</source>
        <translation>Usage statistics content</translation>
    </message>
    <message>
        <source>Modification refusée : liaison avec l&apos;hôte coupée</source>
        <translation>Change refused: the link to the host is down</translation>
    </message>
    <message>
        <source>Commande refusée : liaison avec l&apos;hôte coupée</source>
        <translation>Command refused: the link to the host is down</translation>
    </message>
    <message>
        <source>Modification refusée : accès {niveau}</source>
        <translation>Change refused: {niveau} access</translation>
    </message>
    <message>
        <source>Commande refusée : accès {niveau}</source>
        <translation>Command refused: {niveau} access</translation>
    </message>
    <message>
        <source>Ajout refusé : des groupes seraient imbriqués sur plus de {max} niveaux</source>
        <translation>Not added: groups would be nested more than {max} levels deep</translation>
    </message>
    <message>
        <source>Ajout refusé : le show passerait les {max} cues qu&apos;il peut contenir</source>
        <translation>Not added: the show would pass the {max} cues it can hold</translation>
    </message>
    <message>
        <source>Plafond de {limite} cues du show atteint : cette cue et toutes les suivantes ne sont pas reprises</source>
        <translation>The show&apos;s cap of {limite} cues is reached: this cue and all that follow are not imported</translation>
    </message>
    <message>
        <source>Groupes imbriqués sur plus de {limite} niveaux : les cues de ce groupe ne sont pas reprises</source>
        <translation>Groups nested more than {limite} levels deep: the cues of this group are not imported</translation>
    </message>
    <message>
        <source>Nom de plus de {limite} caractères, coupé</source>
        <translation>Name longer than {limite} characters, cut</translation>
    </message>
    <message>
        <source>Numéro de plus de {limite} caractères, coupé</source>
        <translation>Number longer than {limite} characters, cut</translation>
    </message>
    <message>
        <source>Notes de plus de {limite} caractères, coupées</source>
        <translation>Notes longer than {limite} characters, cut</translation>
    </message>
    <message>
        <source>Géométrie vidéo de QLab non reprise : {champs}</source>
        <translation>QLab video geometry not carried over: {champs}</translation>
    </message>
    <message>
        <source>Les cues qu&apos;elle contient ne sont pas reprises</source>
        <translation>The cues it holds are not imported</translation>
    </message>
    <message>
        <source>Erreur inconnue.</source>
        <translation>Unknown error.</translation>
    </message>
    <message>
        <source>La conduite n&apos;a pas pu être convertie.</source>
        <translation>The cue list could not be converted.</translation>
    </message>
    <message>
        <source>« {name} » ({machine}, adresse {address}) souhaite rejoindre la session.
Quel niveau d&apos;accès lui accorder ?</source>
        <translation>&quot;{name}&quot; ({machine}, address {address}) wants to join the session.
What access level should it be given?</translation>
    </message>
    <message>
        <source>Machines appairées avec cet hôte, connectées ou non. Ajustez le niveau d&apos;accès de chacune ; le changement est immédiat.</source>
        <translation>Machines paired with this host, connected or not. Adjust each one&apos;s access level; the change is immediate.</translation>
    </message>
    <message>
        <source>Aucune machine appairée.</source>
        <translation>No paired machine.</translation>
    </message>
    <message>
        <source>Connectée</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>Hors ligne, dernier contact le {date}</source>
        <translation>Offline, last seen {date}</translation>
    </message>
    <message>
        <source>Hors ligne, dernier contact inconnu</source>
        <translation>Offline, last seen unknown</translation>
    </message>
    <message>
        <source>Coworking : l&apos;hôte refuse pour l&apos;instant les appairages depuis cette adresse (trop de codes faux) ; nouvel essai automatique</source>
        <translation>Coworking: the host refuses pairings from this address for now (too many wrong codes); trying again automatically</translation>
    </message>
    <message>
        <source>Cocher cette case donne votre accord à l&apos;envoi ; la décocher le retire.</source>
        <translation>Ticking this box gives your consent to sending; unticking it withdraws it.</translation>
    </message>
    <message>
        <source>Comportement Stop All</source>
        <translation>Stop All behaviour</translation>
    </message>
    <message>
        <source>Afficher / Masquer l&apos;inspector</source>
        <translation>Show / Hide the inspector</translation>
    </message>
    <message>
        <source>Le système n&apos;a pas pu ouvrir le dossier des journaux. Il se trouve ici :</source>
        <translation>The system could not open the log folder. It is here:</translation>
    </message>
    <message>
        <source>Fichier créé sur le Bureau :
{name}

Envoyez-le en pièce jointe à {adresse} en décrivant le problème rencontré.</source>
        <translation>File created on the Desktop:
{name}

Send it as an attachment to {adresse}, describing the problem you ran into.</translation>
    </message>
    <message>
        <source>Fichier créé sur le Bureau :
{name}

Joignez-le à votre demande d&apos;aide en décrivant le problème rencontré.</source>
        <translation>File created on the Desktop:
{name}

Attach it to your request for help, describing the problem you ran into.</translation>
    </message>
    <message>
        <source>Cue {type}</source>
        <translation>{type} cue</translation>
    </message>
    <message>
        <source>Flux</source>
        <translation>Stream</translation>
    </message>
    <message>
        <source>Fondu</source>
        <translation>Fade</translation>
    </message>
    <message>
        <source>Attente</source>
        <translation>Wait</translation>
    </message>
    <message>
        <source>Aller à</source>
        <translation>Go to</translation>
    </message>
    <message>
        <source>Séparateur</source>
        <translation>Separator</translation>
    </message>
    <message>
        <source>Enregistré : {chemin}</source>
        <translation>Saved: {chemin}</translation>
    </message>
    <message>
        <source>Coworking : {action} indisponible en mode client</source>
        <translation>Coworking: {action} unavailable in client mode</translation>
    </message>
    <message>
        <source>nouveau projet</source>
        <translation>new project</translation>
    </message>
    <message>
        <source>ouvrir un projet</source>
        <translation>open a project</translation>
    </message>
    <message>
        <source>importer des sous-titres</source>
        <translation>import subtitles</translation>
    </message>
    <message>
        <source>annuler</source>
        <translation>undo</translation>
    </message>
    <message>
        <source>rétablir</source>
        <translation>redo</translation>
    </message>
    <message>
        <source>Serveur MCP : {erreur}</source>
        <translation>MCP server: {erreur}</translation>
    </message>
    <message>
        <source>Serveur MCP : en écoute sur {adresse}</source>
        <translation>MCP server: listening on {adresse}</translation>
    </message>
    <message>
        <source>Création :</source>
        <translation>Creating:</translation>
    </message>
    <message>
        <source>Bundle créé :</source>
        <translation>Bundle created:</translation>
    </message>
    <message>
        <source>Bouge un contrôleur MIDI pour {canal}...</source>
        <translation>Move a MIDI controller for {canal}...</translation>
    </message>
    <message>
        <source>CC{numero} assigné ✓</source>
        <translation>CC{numero} assigned ✓</translation>
    </message>
    <message>
        <source>données illisibles : fichier endommagé ou format inconnu</source>
        <translation>unreadable data: damaged file or unknown format</translation>
    </message>
    <message>
        <source>fin du fichier atteinte trop tôt</source>
        <translation>end of file reached too early</translation>
    </message>
    <message>
        <source>aucun décodeur pour ce format</source>
        <translation>no decoder for this format</translation>
    </message>
    <message>
        <source>format de fichier inconnu</source>
        <translation>unknown file format</translation>
    </message>
    <message>
        <source>type d&apos;adresse non pris en charge</source>
        <translation>address type not supported</translation>
    </message>
    <message>
        <source>flux introuvable</source>
        <translation>stream not found</translation>
    </message>
    <message>
        <source>accès refusé par le serveur (401)</source>
        <translation>access refused by the server (401)</translation>
    </message>
    <message>
        <source>accès refusé par le serveur (403)</source>
        <translation>access refused by the server (403)</translation>
    </message>
    <message>
        <source>introuvable sur le serveur (404)</source>
        <translation>not found on the server (404)</translation>
    </message>
    <message>
        <source>erreur inconnue</source>
        <translation>unknown error</translation>
    </message>
    <message>
        <source>connexion refusée</source>
        <translation>connection refused</translation>
    </message>
    <message>
        <source>délai de connexion dépassé</source>
        <translation>connection timed out</translation>
    </message>
    <message>
        <source>connexion coupée par l&apos;autre machine</source>
        <translation>connection reset by the other machine</translation>
    </message>
    <message>
        <source>réseau inaccessible</source>
        <translation>network unreachable</translation>
    </message>
    <message>
        <source>machine inaccessible</source>
        <translation>host unreachable</translation>
    </message>
    <message>
        <source>Dossier</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>Lecteur</source>
        <translation>Drive</translation>
    </message>
    <message>
        <source>Raccourci</source>
        <translation>Shortcut</translation>
    </message>
    <message>
        <source>Inconnu</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>{largeur} x {hauteur} pixels, au-delà de la limite de {limite} mégapixels</source>
        <translation>{largeur} x {hauteur} pixels, beyond the limit of {limite} megapixels</translation>
    </message>
    <message>
        <source>La vidéo « {fichier} » n&apos;a aucune image : seul son son est joué</source>
        <translation>The video &quot;{fichier}&quot; has no picture: only its sound plays</translation>
    </message>
    <message>
        <source>Coworking HÔTE : en écoute sur {adresse}:{port}</source>
        <translation>Coworking HOST: listening on {adresse}:{port}</translation>
    </message>
    <message>
        <source>Serveur coworking arrêté : {raison}</source>
        <translation>Coworking server stopped: {raison}</translation>
    </message>
    <message>
        <source>Impossible d&apos;héberger la session sur le port {port} : {raison}</source>
        <translation>Cannot host the session on port {port}: {raison}</translation>
    </message>
    <message>
        <source>En écoute sur le port {port}</source>
        <translation>Listening on port {port}</translation>
    </message>
    <message>
        <source>Ouverture du port {port}…</source>
        <translation>Opening port {port}…</translation>
    </message>
    <message>
        <source>Réessayer sur ce port</source>
        <translation>Try again on this port</translation>
    </message>
    <message>
        <source>Coworking : la demande de {nom} n&apos;attend plus de réponse</source>
        <translation>Coworking: the request from {nom} is no longer waiting for an answer</translation>
    </message>
    <message>
        <source>Coworking : %1 reconnecté (%2)</source>
        <translation>Coworking: %1 reconnected (%2)</translation>
    </message>
    <message>
        <source>Coworking : réponse pour %1 arrivée trop tard, ignorée</source>
        <translation>Coworking: the answer for %1 came too late and was ignored</translation>
    </message>
    <message>
        <source>Coworking : %1 admis (%2)</source>
        <translation>Coworking: %1 admitted (%2)</translation>
    </message>
    <message>
        <source>Coworking : %1 refusé</source>
        <translation>Coworking: %1 refused</translation>
    </message>
    <message>
        <source>Coworking : %1 connecté (%2)</source>
        <translation>Coworking: %1 connected (%2)</translation>
    </message>
    <message>
        <source>Coworking : %1 déconnecté</source>
        <translation>Coworking: %1 disconnected</translation>
    </message>
    <message>
        <source>Coworking : accès de %1 révoqué</source>
        <translation>Coworking: access of %1 revoked</translation>
    </message>
    <message>
        <source>Coworking : identité de l&apos;hôte indisponible (%1)</source>
        <translation>Coworking: the host&apos;s identity is unavailable (%1)</translation>
    </message>
    <message>
        <source>Coworking : %1</source>
        <translation>Coworking: %1</translation>
    </message>
    <message>
        <source>Coworking : action &apos;%1&apos; refusée pour %2 (permission)</source>
        <translation>Coworking: action &apos;%1&apos; refused for %2 (permission)</translation>
    </message>
    <message>
        <source>Coworking CLIENT : connecté à %1:%2</source>
        <translation>Coworking CLIENT: connected to %1:%2</translation>
    </message>
    <message>
        <source>Coworking : arrêté</source>
        <translation>Coworking: stopped</translation>
    </message>
    <message>
        <source>Coworking : déconnecté (%1)</source>
        <translation>Coworking: disconnected (%1)</translation>
    </message>
    <message>
        <source>Coworking : hôte vérifié, empreinte %1</source>
        <translation>Coworking: host verified, fingerprint %1</translation>
    </message>
    <message>
        <source>Coworking : l&apos;hôte %1 n&apos;a pas prouvé le code de session, connexion abandonnée</source>
        <translation>Coworking: host %1 did not prove the session code, connection abandoned</translation>
    </message>
    <message>
        <source>Coworking : hôte inconnu (%1), saisissez le code de session</source>
        <translation>Coworking: unknown host (%1), enter the session code</translation>
    </message>
    <message>
        <source>Coworking : accès %1</source>
        <translation>Coworking: access %1</translation>
    </message>
    <message>
        <source>Coworking : action &apos;%1&apos; refusée pour %2 (%3)</source>
        <translation>Coworking: action &apos;%1&apos; refused for %2 (%3)</translation>
    </message>
    <message>
        <source>Coworking : routing mis à jour (%1)</source>
        <translation>Coworking: routing updated (%1)</translation>
    </message>
    <message>
        <source>Coworking : réglages non enregistrés (%1)</source>
        <translation>Coworking: settings not saved (%1)</translation>
    </message>
    <message>
        <source>Coworking : mire impossible sur &apos;%1&apos;</source>
        <translation>Coworking: no test pattern possible on &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Coworking : mire lancée sur &apos;%1&apos; (demande distante)</source>
        <translation>Coworking: test pattern started on &apos;%1&apos; (remote request)</translation>
    </message>
    <message>
        <source>Coworking : mire arrêtée sur &apos;%1&apos; (demande distante)</source>
        <translation>Coworking: test pattern stopped on &apos;%1&apos; (remote request)</translation>
    </message>
    <message>
        <source>Coworking : demande d&apos;asset refusée (fichier hors projet)</source>
        <translation>Coworking: asset request refused (file outside the project)</translation>
    </message>
    <message>
        <source>Client coworking arrêté : %1</source>
        <translation>Coworking client stopped: %1</translation>
    </message>
    <message>
        <source>L&apos;hôte a refusé la modification (%1) ; ses valeurs sont rétablies dans la fenêtre.</source>
        <translation>The host refused the change (%1); its values are back in the window.</translation>
    </message>
    <message>
        <source>Indisponible avec l&apos;accès {niveau}</source>
        <translation>Unavailable with {niveau} access</translation>
    </message>
    <message>
        <source>  +{n} de plus…</source>
        <translation>  +{n} more…</translation>
    </message>
    <message>
        <source>  + Cue :  </source>
        <translation>  + Cue:  </translation>
    </message>
    <message>
        <source>Manuel (host / adresse directe)</source>
        <translation>Manual (host / direct address)</translation>
    </message>
    <message>
        <source>Args :</source>
        <translation>Args:</translation>
    </message>
    <message>
        <source>Host :</source>
        <translation>Host:</translation>
    </message>
    <message>
        <source>Adresse :</source>
        <translation>Address:</translation>
    </message>
    <message>
        <source>Position X/Y :</source>
        <translation>Position X/Y:</translation>
    </message>
    <message>
        <source>Rotation X/Y/Z :</source>
        <translation>Rotation X/Y/Z:</translation>
    </message>
    <message>
        <source>QoS :</source>
        <translation>QoS:</translation>
    </message>
    <message>
        <source>Scale W×H:</source>
        <translation>Scale W×H:</translation>
    </message>
    <message>
        <source>Canal {n} :</source>
        <translation>Channel {n}:</translation>
    </message>
    <message>
        <source>Ch {n}  (ex: Face L, Retour, Sub...)</source>
        <translation>Ch {n}  (e.g. Front L, Monitor, Sub...)</translation>
    </message>
    <message>
        <source>Sortie {n} :</source>
        <translation>Output {n}:</translation>
    </message>
    <message>
        <source>OK - Message test envoyé → {adresse}</source>
        <translation>OK - Test message sent → {adresse}</translation>
    </message>
    <message>
        <source>Ouvrir projet</source>
        <translation>Open project</translation>
    </message>
    <message>
        <source>Emplacement du bundle</source>
        <translation>Bundle location</translation>
    </message>
    <message>
        <source>Aucune vidéo</source>
        <translation>No video</translation>
    </message>
    <message>
        <source>{nom} (copie)</source>
        <translation>{nom} (copy)</translation>
    </message>
    <message>
        <source>Médias</source>
        <translation>Media</translation>
    </message>
    <message>
        <source>Sortie LR</source>
        <translation>LR output</translation>
    </message>
    <message>
        <source>Écran par défaut</source>
        <translation>Default screen</translation>
    </message>
    <message>
        <source>Surface principale</source>
        <translation>Main surface</translation>
    </message>
    <message>
        <source>Stop Preview</source>
        <translation>Stop Preview</translation>
    </message>
    <message>
        <source>Reset points</source>
        <translation>Reset points</translation>
    </message>
    <message>
        <source>Lier Ch {i} et Ch {n}</source>
        <translation>Link Ch {i} and Ch {n}</translation>
    </message>
    <message>
        <source>Le fichier n&apos;est pas un document JSON valide : ligne {ligne}, colonne {colonne} ({raison})</source>
        <translation>The file is not a valid JSON document: line {ligne}, column {colonne} ({raison})</translation>
    </message>
    <message>
        <source>texte en trop après la valeur</source>
        <translation>extra text after the value</translation>
    </message>
    <message>
        <source>valeur inconnue</source>
        <translation>unknown value</translation>
    </message>
    <message>
        <source>valeur attendue, fin du texte</source>
        <translation>value expected, end of text</translation>
    </message>
    <message>
        <source>valeur attendue</source>
        <translation>value expected</translation>
    </message>
    <message>
        <source>imbrication trop profonde</source>
        <translation>nesting too deep</translation>
    </message>
    <message>
        <source>clé attendue</source>
        <translation>key expected</translation>
    </message>
    <message>
        <source>« : » attendu</source>
        <translation>“:” expected</translation>
    </message>
    <message>
        <source>« , » ou « } » attendu</source>
        <translation>“,” or “}” expected</translation>
    </message>
    <message>
        <source>« , » ou « ] » attendu</source>
        <translation>“,” or “]” expected</translation>
    </message>
    <message>
        <source>échappement \u incomplet</source>
        <translation>incomplete \u escape</translation>
    </message>
    <message>
        <source>échappement \u invalide</source>
        <translation>invalid \u escape</translation>
    </message>
    <message>
        <source>texte UTF-8 invalide</source>
        <translation>invalid UTF-8 text</translation>
    </message>
    <message>
        <source>texte non terminé</source>
        <translation>unterminated text</translation>
    </message>
    <message>
        <source>caractère de contrôle dans un texte</source>
        <translation>control character in a text</translation>
    </message>
    <message>
        <source>demi-caractère UTF-16 isolé</source>
        <translation>lone UTF-16 surrogate</translation>
    </message>
    <message>
        <source>échappement inconnu</source>
        <translation>unknown escape</translation>
    </message>
    <message>
        <source>nombre invalide</source>
        <translation>invalid number</translation>
    </message>
    <message>
        <source>nombre trop grand</source>
        <translation>number too large</translation>
    </message>
    <message>
        <source>{nombre} textes de ce show dépassaient leur longueur maximale et ont été coupés à l&apos;ouverture. Le show les gardera coupés quand il sera enregistré :</source>
        <translation>{nombre} texts of this show were longer than allowed and were cut on opening. The show keeps them cut when it is saved:</translation>
    </message>
    <message>
        <source>{cue} : « {champ} » coupé à {limite} octets</source>
        <translation>{cue}: “{champ}” cut to {limite} bytes</translation>
    </message>
    <message>
        <source>{cue} : « {champ} » coupé à {limite} éléments</source>
        <translation>{cue}: “{champ}” cut to {limite} items</translation>
    </message>
    <message>
        <source>{cue} : « {champ} » coupé à {limite} caractères</source>
        <translation>{cue}: “{champ}” cut to {limite} characters</translation>
    </message>
    <message>
        <source>Textes coupés</source>
        <translation>Texts cut</translation>
    </message>
    <message>
        <source>Adresse OSC de plus de {limite} caractères, coupée</source>
        <translation>OSC address longer than {limite} characters, cut</translation>
    </message>
    <message>
        <source>Message OSC coupé à {nombre} arguments de {limite} caractères au plus</source>
        <translation>OSC message cut to {nombre} arguments of at most {limite} characters</translation>
    </message>
    <message>
        <source>Nom de liste de plus de {limite} caractères, coupé</source>
        <translation>List name longer than {limite} characters, cut</translation>
    </message>
    <message>
        <source>Aucun numéro après « {precedent} » ne tient en {limite} caractères : cue laissée sans numéro</source>
        <translation>No number after “{precedent}” fits in {limite} characters: cue left unnumbered</translation>
    </message>
    <message>
        <source>Taille maximale d&apos;un show ({limite} Mo) atteinte : cette cue et toutes les suivantes ne sont pas reprises</source>
        <translation>The show&apos;s maximum size ({limite} MB) is reached: this cue and all that follow are not imported</translation>
    </message>
    <message>
        <source>{champ} : un collaborateur a mis « {valeur} »</source>
        <translation>{champ}: a collaborator set “{valeur}”</translation>
    </message>
    <message>
        <source>Votre saisie est gardée : Appliquer l&apos;enregistre, Annuler reprend la sienne.</source>
        <translation>Your entry is kept: Apply stores it, Cancel takes theirs.</translation>
    </message>
    <message>
        <source>Un collaborateur a changé aussi des champs que vous modifiez ; vos valeurs, marquées d&apos;un point orange, sont gardées : Appliquer les enregistre, Annuler reprend les siennes.</source>
        <translation>A collaborator also changed fields you are editing; your values, marked with an orange dot, are kept: Apply stores them, Cancel takes theirs.</translation>
    </message>
    <message>
        <source>Valeur refusée : l&apos;hôte accepte de {min} à {max}. Rien n&apos;a été envoyé.</source>
        <translation>Value refused: the host accepts {min} to {max}. Nothing was sent.</translation>
    </message>
    <message>
        <source>Modification refusée par l&apos;hôte ({raison}) : {modification}</source>
        <translation>Edit refused by the host ({raison}): {modification}</translation>
    </message>
    <message>
        <source>Non transmis à l&apos;hôte, à refaire si besoin : {modification}</source>
        <translation>Not delivered to the host, redo it if needed: {modification}</translation>
    </message>
    <message>
        <source>{n} modification(s) en attente de l&apos;hôte, renvoyée(s) à la reconnexion</source>
        <translation>{n} edit(s) waiting for the host, sent again on reconnection</translation>
    </message>
    <message>
        <source>modification de « {nom} »</source>
        <translation>change to “{nom}”</translation>
    </message>
    <message>
        <source>ajout de « {nom} »</source>
        <translation>addition of “{nom}”</translation>
    </message>
    <message>
        <source>suppression de « {nom} »</source>
        <translation>deletion of “{nom}”</translation>
    </message>
    <message>
        <source>opération {type}</source>
        <translation>operation {type}</translation>
    </message>
    <message>
        <source>Sans réponse de l&apos;hôte à la fermeture de la session : {modification}</source>
        <translation>No answer from the host when the session closed: {modification}</translation>
    </message>
    <message>
        <source>Révoquer l&apos;accès</source>
        <translation>Revoke access</translation>
    </message>
    <message>
        <source>Révoquer l&apos;accès de « {nom} » ? Ses connexions sont fermées tout de suite ; cette machine devra de nouveau saisir le code de session.</source>
        <translation>Revoke the access of “{nom}”? Its connections are closed at once; this machine will have to enter the session code again.</translation>
    </message>
    <message>
        <source>L&apos;hôte a fermé la session.</source>
        <translation>The host closed the session.</translation>
    </message>
    <message>
        <source>L&apos;hôte a refusé cette machine. Rouvrez la session pour demander de nouveau l&apos;accès.</source>
        <translation>The host refused this machine. Open the session again to ask for access again.</translation>
    </message>
    <message>
        <source>L&apos;hôte n&apos;a pas répondu à temps. Rouvrez la session pour demander de nouveau l&apos;accès.</source>
        <translation>The host did not answer in time. Open the session again to ask for access again.</translation>
    </message>
    <message>
        <source>Contrôle (GO/Stop) : votre niveau d&apos;accès ne permet pas de modifier le routage de l&apos;hôte.</source>
        <translation>Control (GO/Stop): your access level does not allow changing the host&apos;s routing.</translation>
    </message>
    <message>
        <source>Coworking : {commande} pas encore confirmée par l&apos;hôte, liaison peut-être bloquée</source>
        <translation>Collaboration: {commande} not confirmed by the host yet, the link may be stalled</translation>
    </message>
    <message>
        <source>Non joué : {commande} reçue par l&apos;hôte avec {n} s de retard</source>
        <translation>Not played: {commande} reached the host {n} s late</translation>
    </message>
    <message>
        <source>Exécuté avec retard : {commande} reçue par l&apos;hôte avec {n} s de retard</source>
        <translation>Run late: {commande} reached the host {n} s late</translation>
    </message>
</context>
</TS>
