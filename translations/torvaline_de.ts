<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="fr">
<context>
    <name>tvx::i18n</name>
    <message>
        <source>Port MIDI local</source>
        <translation>Lokaler MIDI-Port</translation>
    </message>
    <message>
        <source>Console réseau (TCP)</source>
        <translation>Netzwerk-Pult (TCP)</translation>
    </message>
    <message>
        <source>Transport:</source>
        <translation>Transport:</translation>
    </message>
    <message>
        <source>(aucun port MIDI)</source>
        <translation>(kein MIDI-Port)</translation>
    </message>
    <message>
        <source>(manuel - IP/port direct)</source>
        <translation>(manuell - IP/Port direkt)</translation>
    </message>
    <message>
        <source>Console MIDI</source>
        <translation>MIDI-Pult</translation>
    </message>
    <message>
        <source>Patch:</source>
        <translation>Patch:</translation>
    </message>
    <message>
        <source>IP console:</source>
        <translation>Pult-IP:</translation>
    </message>
    <message>
        <source>Port TCP:</source>
        <translation>TCP-Port:</translation>
    </message>
    <message>
        <source>Banque MIDI (facultatif)</source>
        <translation>MIDI-Bank (optional)</translation>
    </message>
    <message>
        <source>(manuel - messages bruts)</source>
        <translation>(manuell - Rohnachrichten)</translation>
    </message>
    <message>
        <source>Banque:</source>
        <translation>Bank:</translation>
    </message>
    <message>
        <source>Commande:</source>
        <translation>Befehl:</translation>
    </message>
    <message>
        <source>SysEx invalide</source>
        <translation>Ungültiges SysEx</translation>
    </message>
    <message>
        <source>Consoles MIDI pilotables sur TCP : Allen &amp; Heath (SQ, dLive, Avantis), Yamaha (CL/QL/TF/Rivage via RCP), DiGiCo. Une cue MIDI peut cibler l&apos;un de ces patches, ou saisir une IP et un port en direct.</source>
        <translation>Über TCP steuerbare MIDI-Pulte: Allen &amp; Heath (SQ, dLive, Avantis), Yamaha (CL/QL/TF/Rivage über RCP), DiGiCo. Eine MIDI-Cue kann einen dieser Patches ansteuern oder direkt eine IP und einen Port verwenden.</translation>
    </message>
    <message>
        <source>MIDI TCP</source>
        <translation>MIDI TCP</translation>
    </message>
    <message>
        <source>Rappeler un preset</source>
        <translation>Preset abrufen</translation>
    </message>
    <message>
        <source>Enregistrer un preset</source>
        <translation>Preset speichern</translation>
    </message>
    <message>
        <source>Déplacement continu (pan/tilt/zoom)</source>
        <translation>Kontinuierliche Bewegung (Pan/Tilt/Zoom)</translation>
    </message>
    <message>
        <source>Logiciel de régie</source>
        <translation>Regiesoftware</translation>
    </message>
    <message>
        <source>Console son</source>
        <translation>Tonpult</translation>
    </message>
    <message>
        <source>Console lumière</source>
        <translation>Lichtpult</translation>
    </message>
    <message>
        <source>Serveur vidéo / mapping</source>
        <translation>Videoserver / Mapping</translation>
    </message>
    <message>
        <source>Logiciel de spectacle</source>
        <translation>Show-Software</translation>
    </message>
    <message>
        <source>Veille</source>
        <translation>Standby</translation>
    </message>
    <message>
        <source>Allumé</source>
        <translation>Eingeschaltet</translation>
    </message>
    <message>
        <source>En refroidissement</source>
        <translation>Kühlt ab</translation>
    </message>
    <message>
        <source>En préchauffage</source>
        <translation>Wärmt auf</translation>
    </message>
    <message>
        <source>Vidéo coupée</source>
        <translation>Video stummgeschaltet</translation>
    </message>
    <message>
        <source>Audio coupé</source>
        <translation>Audio stummgeschaltet</translation>
    </message>
    <message>
        <source>Vidéo + audio coupés</source>
        <translation>Video + Audio stummgeschaltet</translation>
    </message>
    <message>
        <source>Rien coupé</source>
        <translation>Nichts stummgeschaltet</translation>
    </message>
    <message>
        <source>Ventilateur</source>
        <translation>Lüfter</translation>
    </message>
    <message>
        <source>Lampe</source>
        <translation>Lampe</translation>
    </message>
    <message>
        <source>Température</source>
        <translation>Temperatur</translation>
    </message>
    <message>
        <source>Capot</source>
        <translation>Abdeckung</translation>
    </message>
    <message>
        <source>Filtre</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Autre</source>
        <translation>Sonstiges</translation>
    </message>
    <message>
        <source>Avertissement</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>allumée</source>
        <translation>an</translation>
    </message>
    <message>
        <source>éteinte</source>
        <translation>aus</translation>
    </message>
    <message>
        <source>OSC Query indisponible sur le port {port} ({raison}) : choisir un autre port OSC.</source>
        <translation>OSC Query auf Port {port} nicht verfügbar ({raison}): einen anderen OSC-Port wählen.</translation>
    </message>
    <message>
        <source>ex : SQ scène</source>
        <translation>z. B. SQ Bühne</translation>
    </message>
    <message>
        <source>Sphériser :</source>
        <translation>Sphärisieren:</translation>
    </message>
    <message>
        <source>Sphériser la grille</source>
        <translation>Gitter sphärisieren</translation>
    </message>
    <message>
        <source>Sphérique</source>
        <translation>Sphärisch</translation>
    </message>
    <message>
        <source>Cylindrique</source>
        <translation>Zylindrisch</translation>
    </message>
    <message>
        <source>Sphérique : courbé dans les deux sens, pour un dôme. Cylindrique : courbé en largeur seulement, pour un mur courbe.</source>
        <translation>Sphärisch: in beide Richtungen gekrümmt, für eine Kuppel. Zylindrisch: nur in der Breite gekrümmt, für eine gebogene Wand.</translation>
    </message>
    <message>
        <source>Boule</source>
        <translation>Kugel</translation>
    </message>
    <message>
        <source>La surface est une boule : les vidéos sphériques y sont plaquées sur la moitié visible, noir autour. Les vidéos plates passent par le warp.</source>
        <translation>Die Oberfläche ist eine Kugel: Sphärische Videos werden auf die sichtbare Hälfte gemappt, ringsum schwarz. Flache Videos laufen über den Warp.</translation>
    </message>
    <message>
        <source>Largeur du disque de la boule, en % de la largeur de la surface</source>
        <translation>Breite der Kugelscheibe in % der Oberflächenbreite</translation>
    </message>
    <message>
        <source>Hauteur du disque de la boule, en % de la hauteur de la surface</source>
        <translation>Höhe der Kugelscheibe in % der Oberflächenhöhe</translation>
    </message>
    <message>
        <source>Proportions</source>
        <translation>Proportionen</translation>
    </message>
    <message>
        <source>Garder le rapport entre largeur et hauteur : la boule reste ronde quand on l&apos;agrandit</source>
        <translation>Seitenverhältnis beibehalten: Die Kugel bleibt beim Vergrößern rund</translation>
    </message>
    <message>
        <source>Décalage horizontal du disque (0 = centré)</source>
        <translation>Horizontaler Versatz der Scheibe (0 = zentriert)</translation>
    </message>
    <message>
        <source>Décalage vertical du disque (0 = centré)</source>
        <translation>Vertikaler Versatz der Scheibe (0 = zentriert)</translation>
    </message>
    <message>
        <source>Vidéo sphérique</source>
        <translation>Sphärisches Video</translation>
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
        <translation>Equirektangular</translation>
    </message>
    <message>
        <source>Double fisheye</source>
        <translation>Dual-Fisheye</translation>
    </message>
    <message>
        <source>Format de la vidéo. Une vidéo sphérique n&apos;est plaquée que sur une surface réglée en boule ; ailleurs elle passe telle quelle par le warp.</source>
        <translation>Videoformat. Ein sphärisches Video wird nur auf eine als Kugel eingestellte Oberfläche gemappt; sonst läuft es unverändert über den Warp.</translation>
    </message>
    <message>
        <source>Format :</source>
        <translation>Format:</translation>
    </message>
    <message>
        <source>Miroir</source>
        <translation>Spiegeln</translation>
    </message>
    <message>
        <source>Retourner gauche-droite : une vidéo 360 ou un domemaster sont faits pour être vus de l&apos;intérieur, et sortent inversés sur l&apos;extérieur d&apos;une boule.</source>
        <translation>Links-rechts spiegeln: Ein 360°-Video oder ein Domemaster ist für die Ansicht von innen gemacht und erscheint auf der Außenseite einer Kugel seitenverkehrt.</translation>
    </message>
    <message>
        <source>Quelle partie de la vidéo fait face au public (gauche-droite)</source>
        <translation>Welcher Teil des Videos dem Publikum zugewandt ist (links-rechts)</translation>
    </message>
    <message>
        <source>Monter ou descendre le contenu sur la boule</source>
        <translation>Inhalt auf der Kugel nach oben oder unten verschieben</translation>
    </message>
    <message>
        <source>Faire tourner l&apos;image autour de l&apos;axe du projecteur</source>
        <translation>Bild um die Projektorachse drehen</translation>
    </message>
    <message>
        <source>Orientation :</source>
        <translation>Ausrichtung:</translation>
    </message>
    <message>
        <source>Champ de l&apos;objectif fisheye : 180° pour un domemaster, souvent 190 à 200° pour une caméra 360</source>
        <translation>Bildwinkel des Fisheye-Objektivs: 180° für einen Domemaster, bei einer 360°-Kamera oft 190 bis 200°</translation>
    </message>
    <message>
        <source>Objectif :</source>
        <translation>Objektiv:</translation>
    </message>
    <message>
        <source>Boule (vidéos sphériques)</source>
        <translation>Kugel (sphärische Videos)</translation>
    </message>
    <message>
        <source>Cette surface est une boule</source>
        <translation>Diese Oberfläche ist eine Kugel</translation>
    </message>
    <message>
        <source>Cercle parfait</source>
        <translation>Perfekter Kreis</translation>
    </message>
    <message>
        <source>Remettre un disque rond de toute la hauteur, centré</source>
        <translation>Runde Scheibe in voller Höhe wiederherstellen, zentriert</translation>
    </message>
    <message>
        <source>En pixels :</source>
        <translation>In Pixeln:</translation>
    </message>
    <message>
        <source>Point sélectionné</source>
        <translation>Ausgewählter Punkt</translation>
    </message>
    <message>
        <source>Déplacer de 10 pixels au lieu d&apos;un</source>
        <translation>Um 10 Pixel statt um einen verschieben</translation>
    </message>
    <message>
        <source>Monter d&apos;un pixel</source>
        <translation>Einen Pixel nach oben</translation>
    </message>
    <message>
        <source>Décaler d&apos;un pixel à gauche</source>
        <translation>Einen Pixel nach links</translation>
    </message>
    <message>
        <source>Décaler d&apos;un pixel à droite</source>
        <translation>Einen Pixel nach rechts</translation>
    </message>
    <message>
        <source>Descendre d&apos;un pixel</source>
        <translation>Einen Pixel nach unten</translation>
    </message>
    <message>
        <source>Remettre ce point à zéro</source>
        <translation>Diesen Punkt zurücksetzen</translation>
    </message>
    <message>
        <source>Sphériser (image plate)</source>
        <translation>Sphärisieren (flaches Bild)</translation>
    </message>
    <message>
        <source>Force :</source>
        <translation>Stärke:</translation>
    </message>
    <message>
        <source>Média sphérique</source>
        <translation>Sphärisches Medium</translation>
    </message>
    <message>
        <source>Format du média. Un média sphérique n&apos;est plaqué que sur une surface réglée en boule ; ailleurs il passe tel quel par le warp.</source>
        <translation>Medienformat. Ein sphärisches Medium wird nur auf eine als Kugel eingestellte Oberfläche gemappt; sonst läuft es unverändert über den Warp.</translation>
    </message>
    <message>
        <source>Forme :</source>
        <translation>Form:</translation>
    </message>
    <message>
        <source>Cylindre</source>
        <translation>Zylinder</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Rechteck</translation>
    </message>
    <message>
        <source>Triangle</source>
        <translation>Dreieck</translation>
    </message>
    <message>
        <source>Polygone</source>
        <translation>Polygon</translation>
    </message>
    <message>
        <source>Géométrie / Masque</source>
        <translation>Geometrie / Maske</translation>
    </message>
    <message>
        <source>Masque :</source>
        <translation>Maske:</translation>
    </message>
    <message>
        <source>Selon la forme</source>
        <translation>Nach Form</translation>
    </message>
    <message>
        <source>Depuis une image</source>
        <translation>Aus einem Bild</translation>
    </message>
    <message>
        <source>Depuis une image : le blanc s&apos;affiche, le noir est masqué, le gris à moitié. L&apos;image est étirée à la résolution de la surface et enregistrée avec elle.</source>
        <translation>Aus einem Bild: Weiß wird angezeigt, Schwarz maskiert, Grau zur Hälfte. Das Bild wird auf die Auflösung der Oberfläche gestreckt und mit ihr gespeichert.</translation>
    </message>
    <message>
        <source>Choisir une image…</source>
        <translation>Bild wählen…</translation>
    </message>
    <message>
        <source>Choisir l&apos;image du masque</source>
        <translation>Maskenbild wählen</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Ce fichier n&apos;est pas une image lisible.</source>
        <translation>Diese Datei ist kein lesbares Bild.</translation>
    </message>
    <message>
        <source>Toute la surface, centrée : 100 % de large et de haut</source>
        <translation>Gesamte Oberfläche, zentriert: 100 % Breite und Höhe</translation>
    </message>
    <message>
        <source>Masque</source>
        <translation>Maske</translation>
    </message>
    <message>
        <source>Aide au plaquage</source>
        <translation>Einpasshilfe</translation>
    </message>
    <message>
        <source>Fait entrer l&apos;image dans le masque. 0 % : l&apos;image reste normale. 100 % : elle remplit exactement la forme du masque. Sans effet sur une vidéo sphérique, déjà projetée dans la boule.</source>
        <translation>Passt das Bild in die Maske ein. 0 %: Das Bild bleibt normal. 100 %: Es füllt genau die Form der Maske aus. Keine Wirkung bei einem sphärischen Video, das bereits in die Kugel projiziert wird.</translation>
    </message>
    <message>
        <source>Tout ce qui sort du masque est noir, quoi qu&apos;il arrive : le warp déforme l&apos;image, jamais le masque. Une vidéo sphérique est projetée dans une boule ou un cylindre.</source>
        <translation>Alles außerhalb der Maske ist immer schwarz: Der Warp verformt das Bild, nie die Maske. Ein sphärisches Video wird in eine Kugel oder einen Zylinder projiziert.</translation>
    </message>
    <message>
        <source>Côtés :</source>
        <translation>Seiten:</translation>
    </message>
    <message>
        <source>Axe :</source>
        <translation>Achse:</translation>
    </message>
    <message>
        <source>Colonne (verticale)</source>
        <translation>Säule (vertikal)</translation>
    </message>
    <message>
        <source>Tube couché (horizontal)</source>
        <translation>Liegende Röhre (horizontal)</translation>
    </message>
    <message>
        <source>Taille</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Largeur de la forme, en % de la largeur de la surface</source>
        <translation>Breite der Form in % der Oberflächenbreite</translation>
    </message>
    <message>
        <source>Hauteur de la forme, en % de la hauteur de la surface</source>
        <translation>Höhe der Form in % der Oberflächenhöhe</translation>
    </message>
    <message>
        <source>Garder le rapport entre largeur et hauteur quand on agrandit la forme</source>
        <translation>Seitenverhältnis beim Vergrößern der Form beibehalten</translation>
    </message>
    <message>
        <source>Forme régulière</source>
        <translation>Regelmäßige Form</translation>
    </message>
    <message>
        <source>Cercle rond, carré, triangle équilatéral ou polygone régulier, de toute la hauteur, centré</source>
        <translation>Runder Kreis, Quadrat, gleichseitiges Dreieck oder regelmäßiges Polygon, in voller Höhe, zentriert</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Déplacer de 10 pixels (ou tourner de 10°) au lieu d&apos;un</source>
        <translation>Um 10 Pixel verschieben (oder um 10° drehen) statt um einen</translation>
    </message>
    <message>
        <source>Recentrer</source>
        <translation>Zentrieren</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>Rotation</translation>
    </message>
    <message>
        <source>Tourner d&apos;un degré vers la gauche</source>
        <translation>Um ein Grad nach links drehen</translation>
    </message>
    <message>
        <source>Tourner d&apos;un degré vers la droite</source>
        <translation>Um ein Grad nach rechts drehen</translation>
    </message>
    <message>
        <source>Rotation de la forme sur la sortie, pour suivre un objet posé de biais</source>
        <translation>Drehung der Form auf dem Ausgang, um einem schräg stehenden Objekt zu folgen</translation>
    </message>
    <message>
        <source>Déformer la grille en sphère, comme point de départ à affiner ensuite à la main</source>
        <translation>Gitter zu einer Kugel verformen, als Ausgangspunkt für die anschließende Feinarbeit von Hand</translation>
    </message>
    <message>
        <source>La grille a déjà été retouchée à la main.

La sphérisation repart d&apos;une grille plate : ces retouches seront perdues.</source>
        <translation>Das Gitter wurde bereits von Hand bearbeitet.

Das Sphärisieren beginnt wieder mit einem flachen Gitter: Diese Anpassungen gehen verloren.</translation>
    </message>
    <message>
        <source>Exporter la déformation…</source>
        <translation>Verformung exportieren…</translation>
    </message>
    <message>
        <source>Importer une déformation…</source>
        <translation>Verformung importieren…</translation>
    </message>
    <message>
        <source>Exporter la déformation</source>
        <translation>Verformung exportieren</translation>
    </message>
    <message>
        <source>Importer une déformation</source>
        <translation>Verformung importieren</translation>
    </message>
    <message>
        <source>Enregistrer cette grille de warp dans un fichier, pour la reposer sur un autre poste</source>
        <translation>Dieses Warp-Gitter in einer Datei speichern, um es auf einem anderen Rechner zu übernehmen</translation>
    </message>
    <message>
        <source>Remplacer cette grille de warp par celle d&apos;un fichier</source>
        <translation>Dieses Warp-Gitter durch das Gitter aus einer Datei ersetzen</translation>
    </message>
    <message>
        <source>Déformation Torvaline</source>
        <translation>Torvaline-Verformung</translation>
    </message>
    <message>
        <source>Cette surface n&apos;a pas encore de grille de warp.</source>
        <translation>Diese Oberfläche hat noch kein Warp-Gitter.</translation>
    </message>
    <message>
        <source>points enregistrés.</source>
        <translation>Punkte gespeichert.</translation>
    </message>
    <message>
        <source>Remplacer la grille actuelle par</source>
        <translation>Aktuelles Gitter ersetzen durch</translation>
    </message>
    <message>
        <source>points</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>La grille actuelle sera perdue.</source>
        <translation>Das aktuelle Gitter geht verloren.</translation>
    </message>
    <message>
        <source>Écriture impossible :</source>
        <translation>Schreiben nicht möglich:</translation>
    </message>
    <message>
        <source>Vue temporelle</source>
        <translation>Zeitansicht</translation>
    </message>
    <message>
        <source>cues</source>
        <translation>Cues</translation>
    </message>
    <message>
        <source>Point d&apos;entrée</source>
        <translation>Einstiegspunkt</translation>
    </message>
    <message>
        <source>Départ</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>🔒 Verrouillé</source>
        <translation>🔒 Gesperrt</translation>
    </message>
    <message>
        <source>🔒 Verrouillé : déverrouiller pour modifier</source>
        <translation>🔒 Gesperrt: zum Bearbeiten entsperren</translation>
    </message>
    <message>
        <source>Sortie</source>
        <translation>Ausgang</translation>
    </message>
    <message>
        <source>⚠ Occupe le même écran qu&apos;une autre cue au même moment</source>
        <translation>⚠ Belegt zur selben Zeit denselben Bildschirm wie eine andere Cue</translation>
    </message>
    <message>
        <source>⚠ Écrans partagés :</source>
        <translation>⚠ Geteilte Bildschirme:</translation>
    </message>
    <message>
        <source>conflit de sortie</source>
        <translation>Ausgangskonflikt</translation>
    </message>
    <message>
        <source>conflits de sortie</source>
        <translation>Ausgangskonflikte</translation>
    </message>
    <message>
        <source>Temps cumulé</source>
        <translation>Kumulierte Zeit</translation>
    </message>
    <message>
        <source>Temps par bloc</source>
        <translation>Zeit pro Block</translation>
    </message>
    <message>
        <source>Règle continue : suppose chaque GO donné sans attendre, donc une durée MINIMALE</source>
        <translation>Durchgehendes Lineal: nimmt an, dass jedes GO ohne Wartezeit gegeben wird, also eine MINIMALE Dauer</translation>
    </message>
    <message>
        <source>Chaque bloc repart à zéro : aucun chiffre ne suppose quoi que ce soit</source>
        <translation>Jeder Block beginnt wieder bei null: Keine Zahl setzt irgendetwas voraus</translation>
    </message>
    <message>
        <source>Durée minimale</source>
        <translation>Mindestdauer</translation>
    </message>
    <message>
        <source>Dézoomer</source>
        <translation>Herauszoomen</translation>
    </message>
    <message>
        <source>Zoomer</source>
        <translation>Hineinzoomen</translation>
    </message>
    <message>
        <source>Ajuster</source>
        <translation>Einpassen</translation>
    </message>
    <message>
        <source>Ajuster le zoom pour voir toute la conduite</source>
        <translation>Zoom anpassen, um den gesamten Ablauf zu sehen</translation>
    </message>
    <message>
        <source>⏱ Timeline</source>
        <translation>⏱ Timeline</translation>
    </message>
    <message>
        <source>Vue temporelle : voir les cues placées dans le temps</source>
        <translation>Zeitansicht: die Cues auf der Zeitachse anzeigen</translation>
    </message>
    <message>
        <source>Aucune cue à placer sur la timeline</source>
        <translation>Keine Cue für die Timeline vorhanden</translation>
    </message>
    <message>
        <source>Pre-wait</source>
        <translation>Pre-Wait</translation>
    </message>
    <message>
        <source>Durée</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Conduite</source>
        <translation>Ablauf</translation>
    </message>
    <message>
        <source>Désarmée : ne joue pas, et n&apos;occupe aucun temps</source>
        <translation>Unscharf: spielt nicht und belegt keine Zeit</translation>
    </message>
    <message>
        <source>Tirer : rogne l&apos;entrée sans déplacer la sortie</source>
        <translation>Ziehen: kürzt den Anfang, ohne das Ende zu verschieben</translation>
    </message>
    <message>
        <source>Tirer : change la durée</source>
        <translation>Ziehen: ändert die Dauer</translation>
    </message>
    <message>
        <source>Glisser : décale le pre-wait de cette cue</source>
        <translation>Ziehen: verschiebt das Pre-Wait dieser Cue</translation>
    </message>
    <message>
        <source>Entrées</source>
        <translation>Eingänge</translation>
    </message>
    <message>
        <source>Entrée</source>
        <translation>Eingang</translation>
    </message>
    <message>
        <source>Entrée:</source>
        <translation>Eingang:</translation>
    </message>
    <message>
        <source>Entrée vidéo</source>
        <translation>Videoeingang</translation>
    </message>
    <message>
        <source>(aucune)</source>
        <translation>(keine)</translation>
    </message>
    <message>
        <source>(périphérique absent)</source>
        <translation>(Gerät nicht vorhanden)</translation>
    </message>
    <message>
        <source>Aucune entrée configurée - voir Préférences &gt; Vidéo &gt; Entrées</source>
        <translation>Kein Eingang konfiguriert - siehe Einstellungen &gt; Video &gt; Eingänge</translation>
    </message>
    <message>
        <source>Entrées vidéo en direct (webcam, carte d&apos;acquisition, source NDI), utilisées par les cues In Video.</source>
        <translation>Live-Videoeingänge (Webcam, Capture-Karte, NDI-Quelle), genutzt von In-Video-Cues.</translation>
    </message>
    <message>
        <source>Périphérique</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>Texte:</source>
        <translation>Text:</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Stil</translation>
    </message>
    <message>
        <source>Police:</source>
        <translation>Schrift:</translation>
    </message>
    <message>
        <source>Gras</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Italique</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>Souligné</source>
        <translation>Unterstrichen</translation>
    </message>
    <message>
        <source>Bas</source>
        <translation>Unten</translation>
    </message>
    <message>
        <source>Haut</source>
        <translation>Oben</translation>
    </message>
    <message>
        <source>Centre</source>
        <translation>Mitte</translation>
    </message>
    <message>
        <source>Fondus:</source>
        <translation>Blenden:</translation>
    </message>
    <message>
        <source>Couleur du texte:</source>
        <translation>Textfarbe:</translation>
    </message>
    <message>
        <source>Surlignage:</source>
        <translation>Hervorhebung:</translation>
    </message>
    <message>
        <source>Fond:</source>
        <translation>Hintergrund:</translation>
    </message>
    <message>
        <source>(transparent si décoché)</source>
        <translation>(transparent, wenn nicht angehakt)</translation>
    </message>
    <message>
        <source>Importer des sous-titres (.srt)...</source>
        <translation>Untertitel importieren (.srt)...</translation>
    </message>
    <message>
        <source>Aucun sous-titre trouvé dans ce fichier.</source>
        <translation>Keine Untertitel in dieser Datei gefunden.</translation>
    </message>
    <message>
        <source>Sous-titres importés :</source>
        <translation>Importierte Untertitel:</translation>
    </message>
    <message>
        <source>Impossible d&apos;importer :</source>
        <translation>Import nicht möglich:</translation>
    </message>
    <message>
        <source>Tous les fichiers</source>
        <translation>Alle Dateien</translation>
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
        <translation>Audioeingang</translation>
    </message>
    <message>
        <source>(entrée supprimée)</source>
        <translation>(Eingang gelöscht)</translation>
    </message>
    <message>
        <source>Aucune entrée configurée - voir Préférences &gt; Audio &gt; Entrées</source>
        <translation>Kein Eingang konfiguriert - siehe Einstellungen &gt; Audio &gt; Eingänge</translation>
    </message>
    <message>
        <source>Entrées audio en direct (carte son, Dante, source NDI), utilisées par les cues In Audio.</source>
        <translation>Live-Audioeingänge (Soundkarte, Dante, NDI-Quelle), genutzt von In-Audio-Cues.</translation>
    </message>
    <message>
        <source>Nombre de canaux capturés (les N premiers du périphérique)</source>
        <translation>Anzahl der aufgenommenen Kanäle (die ersten N des Geräts)</translation>
    </message>
    <message>
        <source>(auto)</source>
        <translation>(auto)</translation>
    </message>
    <message>
        <source>(audio du flux NDI)</source>
        <translation>(Audio des NDI-Streams)</translation>
    </message>
    <message>
        <source>Synchro A/V : négatif = retarder l&apos;image (source dont le son arrive après l&apos;image, ex. app NDI de téléphone), positif = retarder le son. Retarder l&apos;image consomme de la mémoire.</source>
        <translation>A/V-Sync: negativ = Bild verzögern (Quelle, deren Ton nach dem Bild ankommt, z. B. NDI-App auf dem Handy), positiv = Ton verzögern. Das Verzögern des Bildes verbraucht Speicher.</translation>
    </message>
    <message>
        <source>Actualiser les périphériques</source>
        <translation>Geräte aktualisieren</translation>
    </message>
    <message>
        <source>Noir en dehors de la zone projetée (masque le bureau)</source>
        <translation>Schwarz außerhalb des projizierten Bereichs (verdeckt den Desktop)</translation>
    </message>
    <message>
        <source>Tester</source>
        <translation>Testen</translation>
    </message>
    <message>
        <source>Lancer cette cue pour l&apos;essayer (ne déplace pas le playhead)</source>
        <translation>Diese Cue zum Ausprobieren starten (verschiebt den Playhead nicht)</translation>
    </message>
    <message>
        <source>Arrêter le test</source>
        <translation>Test beenden</translation>
    </message>
    <message>
        <source>Aucun fichier de log n&apos;a été trouvé pour le moment.</source>
        <translation>Bisher wurde keine Logdatei gefunden.</translation>
    </message>
    <message>
        <source>Aucun log</source>
        <translation>Kein Log</translation>
    </message>
    <message>
        <source>Clients connectés et niveaux d&apos;accès</source>
        <translation>Verbundene Clients und Zugriffsrechte</translation>
    </message>
    <message>
        <source>Configurer les surfaces vidéo de l&apos;hôte</source>
        <translation>Videooberflächen des Hosts konfigurieren</translation>
    </message>
    <message>
        <source>Connexion refusée : l&apos;hôte utilise la version {host} de Torvaline, cette machine la version {client}. Les deux machines doivent utiliser exactement la même version pour rejoindre une session.</source>
        <translation>Verbindung abgelehnt: Der Host verwendet Torvaline-Version {host}, dieser Rechner Version {client}. Beide Rechner müssen genau dieselbe Version verwenden, um einer Session beizutreten.</translation>
    </message>
    <message>
        <source>Contrôle</source>
        <translation>Steuerung</translation>
    </message>
    <message>
        <source>Contrôle (GO/Stop)</source>
        <translation>Steuerung (GO/Stop)</translation>
    </message>
    <message>
        <source>Coworking</source>
        <translation>Coworking</translation>
    </message>
    <message>
        <source>Coworking : nouvelle connexion</source>
        <translation>Coworking: neue Verbindung</translation>
    </message>
    <message>
        <source>Impossible de créer le fichier de diagnostic : </source>
        <translation>Diagnosedatei konnte nicht erstellt werden: </translation>
    </message>
    <message>
        <source>Indisponible en mode client : les préférences locales ne s&apos;appliquent pas ici, utilisez &quot;Routing distant&quot; pour régler l&apos;hôte.</source>
        <translation>Im Client-Modus nicht verfügbar: Die lokalen Einstellungen gelten hier nicht, „Remote-Routing“ verwenden, um den Host einzustellen.</translation>
    </message>
    <message>
        <source>Lecture seule</source>
        <translation>Nur lesen</translation>
    </message>
    <message>
        <source>Opacité :</source>
        <translation>Deckkraft:</translation>
    </message>
    <message>
        <source>Refuser</source>
        <translation>Ablehnen</translation>
    </message>
    <message>
        <source>« {name} » ({machine}) souhaite rejoindre la session.
Quel niveau d&apos;accès lui accorder ?</source>
        <translation>„{name}“ ({machine}) möchte der Session beitreten.
Welche Zugriffsrechte sollen gewährt werden?</translation>
    </message>
    <message>
        <source>Édition</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Édition complète</source>
        <translation>Volle Bearbeitung</translation>
    </message>
    <message>
        <source>👥 Collaborateurs</source>
        <translation>👥 Mitwirkende</translation>
    </message>
    <message>
        <source>🖥 Routing distant</source>
        <translation>🖥 Remote-Routing</translation>
    </message>
    <message>
        <source>Réessayer automatiquement après</source>
        <translation>Automatisch erneut versuchen nach</translation>
    </message>
    <message>
        <source>Flux direct</source>
        <translation>Direkter Stream</translation>
    </message>
    <message>
        <source>Surface :</source>
        <translation>Oberfläche:</translation>
    </message>
    <message>
        <source>Aucune URL de flux assignée - la cue ne peut pas être lancée</source>
        <translation>Keine Stream-URL zugewiesen - die Cue kann nicht gestartet werden</translation>
    </message>
    <message>
        <source>Pan gauche</source>
        <translation>Pan links</translation>
    </message>
    <message>
        <source>Pan droite</source>
        <translation>Pan rechts</translation>
    </message>
    <message>
        <source>Tilt haut</source>
        <translation>Tilt hoch</translation>
    </message>
    <message>
        <source>Tilt bas</source>
        <translation>Tilt runter</translation>
    </message>
    <message>
        <source>Arrêter le mouvement</source>
        <translation>Bewegung stoppen</translation>
    </message>
    <message>
        <source>Zoom avant</source>
        <translation>Hineinzoomen</translation>
    </message>
    <message>
        <source>Zoom arrière</source>
        <translation>Herauszoomen</translation>
    </message>
    <message>
        <source>Arrêter le zoom</source>
        <translation>Zoom stoppen</translation>
    </message>
    <message>
        <source>Position home</source>
        <translation>Home-Position</translation>
    </message>
    <message>
        <source>Rappeler un preset (n°1)</source>
        <translation>Preset abrufen (Nr. 1)</translation>
    </message>
    <message>
        <source>Enregistrer un preset (n°1)</source>
        <translation>Preset speichern (Nr. 1)</translation>
    </message>
    <message>
        <source>Adresse caméra</source>
        <translation>Kameraadresse</translation>
    </message>
    <message>
        <source>Vitesse tilt :</source>
        <translation>Tilt-Geschwindigkeit:</translation>
    </message>
    <message>
        <source>Preset n° :</source>
        <translation>Preset-Nr.:</translation>
    </message>
    <message>
        <source>Vitesse pan :</source>
        <translation>Pan-Geschwindigkeit:</translation>
    </message>
    <message>
        <source>Caméra :</source>
        <translation>Kamera:</translation>
    </message>
    <message>
        <source>Vitesse zoom :</source>
        <translation>Zoom-Geschwindigkeit:</translation>
    </message>
    <message>
        <source>Aucune caméra assignée - la cue ne peut pas être lancée</source>
        <translation>Keine Kamera zugewiesen - die Cue kann nicht gestartet werden</translation>
    </message>
    <message>
        <source>Caméras PTZ patchées en VISCA-over-IP. Une cue VISCA choisit l&apos;une d&apos;entre elles et une commande (pan/tilt/zoom, presets).</source>
        <translation>Über VISCA-over-IP gepatchte PTZ-Kameras. Eine VISCA-Cue wählt eine davon und einen Befehl (Pan/Tilt/Zoom, Presets).</translation>
    </message>
    <message>
        <source>Exporte les réglages indépendants du matériel (thème, langue, patchs OSC, serveurs OSC/MCP, raccourcis clavier...) vers un fichier - pour sauvegarder ou migrer vers une autre machine. N&apos;inclut jamais les écrans, cartes son ou surfaces vidéo propres à cette installation.</source>
        <translation>Exportiert die hardwareunabhängigen Einstellungen (Design, Sprache, OSC-Patches, OSC/MCP-Server, Tastenkürzel...) in eine Datei - zum Sichern oder für den Umzug auf einen anderen Rechner. Enthält nie die Bildschirme, Soundkarten oder Videooberflächen dieser Installation.</translation>
    </message>
    <message>
        <source>Molette = zoom  |  point central (carré) = toute la surface  |  clic-glisser ou flèches (+Shift = 10px)  |  vert = déplacé  |  orange = sélectionné</source>
        <translation>Mausrad = Zoom  |  Mittelpunkt (Quadrat) = gesamte Oberfläche  |  Klicken-Ziehen oder Pfeiltasten (+Shift = 10px)  |  grün = verschoben  |  orange = ausgewählt</translation>
    </message>
    <message>
        <source>Profil</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Chemin service</source>
        <translation>Dienstpfad</translation>
    </message>
    <message>
        <source>Utilisateur</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Preset (jeton) :</source>
        <translation>Preset (Token):</translation>
    </message>
    <message>
        <source>Caméras PTZ patchées via le service ONVIF (SOAP/WS-Security). Une cue ONVIF choisit l&apos;une d&apos;entre elles et une commande.</source>
        <translation>Über den ONVIF-Dienst (SOAP/WS-Security) gepatchte PTZ-Kameras. Eine ONVIF-Cue wählt eine davon und einen Befehl.</translation>
    </message>
    <message>
        <source>Protocole</source>
        <translation>Protokoll</translation>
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
        <translation>Leere Gruppe - enthält keine Cue zum Starten</translation>
    </message>
    <message>
        <source>Glisser  |  Double-clic pour réinitialiser</source>
        <translation>Ziehen  |  Doppelklick zum Zurücksetzen</translation>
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
        <translation>Quellschnittstelle</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Ziel</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Mot de passe</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Défini, masqué</source>
        <translation>Festgelegt, verborgen</translation>
    </message>
    <message>
        <source>Aucun</source>
        <translation>Keines</translation>
    </message>
    <message>
        <source>Saisir une nouvelle valeur pour remplacer celle de l&apos;hôte. Laissé vide, la valeur de l&apos;hôte est conservée. Elle ne s&apos;efface que sur la machine hôte.</source>
        <translation>Einen neuen Wert eingeben, um den des Hosts zu ersetzen. Bleibt das Feld leer, wird der Wert des Hosts beibehalten. Gelöscht wird er nur auf dem Host-Rechner.</translation>
    </message>
    <message>
        <source>Statut</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Interroger</source>
        <translation>Abfragen</translation>
    </message>
    <message>
        <source>Interrogation...</source>
        <translation>Abfrage...</translation>
    </message>
    <message>
        <source>Fabricant</source>
        <translation>Hersteller</translation>
    </message>
    <message>
        <source>Modèle</source>
        <translation>Modell</translation>
    </message>
    <message>
        <source>Classe PJLink</source>
        <translation>PJLink-Klasse</translation>
    </message>
    <message>
        <source>Alimentation</source>
        <translation>Stromversorgung</translation>
    </message>
    <message>
        <source>Entrée active</source>
        <translation>Aktiver Eingang</translation>
    </message>
    <message>
        <source>Shutter/mute</source>
        <translation>Shutter/Mute</translation>
    </message>
    <message>
        <source>Lampe(s)</source>
        <translation>Lampe(n)</translation>
    </message>
    <message>
        <source>Erreurs</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>aucune</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>Dernière interrogation</source>
        <translation>Letzte Abfrage</translation>
    </message>
    <message>
        <source>Aucune destination saisie pour cette ligne.</source>
        <translation>Kein Ziel für diese Zeile eingegeben.</translation>
    </message>
    <message>
        <source>Vidéoprojecteur injoignable :</source>
        <translation>Projektor nicht erreichbar:</translation>
    </message>
    <message>
        <source>État du vidéoprojecteur</source>
        <translation>Projektorstatus</translation>
    </message>
    <message>
        <source>Vidéoprojecteurs PJLink patchés sur la machine hôte. Les modifications sont envoyées à l&apos;hôte et s&apos;appliquent pour tout le monde.</source>
        <translation>Auf dem Host-Rechner gepatchte PJLink-Projektoren. Änderungen werden an den Host gesendet und gelten für alle.</translation>
    </message>
    <message>
        <source>Vidéoprojecteurs PJLink patchés. Une cue PJLink choisit l&apos;un d&apos;entre eux et une commande.</source>
        <translation>Gepatchte PJLink-Projektoren. Eine PJLink-Cue wählt einen davon und einen Befehl.</translation>
    </message>
    <message>
        <source>Listes de cues</source>
        <translation>Cue-Listen</translation>
    </message>
    <message>
        <source>Renommer</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Nouvelle cue list</source>
        <translation>Neue Cue-Liste</translation>
    </message>
    <message>
        <source>Suppression impossible</source>
        <translation>Löschen nicht möglich</translation>
    </message>
    <message>
        <source>La cue list principale ne peut pas être supprimée.</source>
        <translation>Die Haupt-Cue-Liste kann nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Supprimer la cue list</source>
        <translation>Cue-Liste löschen</translation>
    </message>
    <message>
        <source>Supprimer définitivement « {name} » ?</source>
        <translation>„{name}“ endgültig löschen?</translation>
    </message>
    <message>
        <source>(liste courante)</source>
        <translation>(aktuelle Liste)</translation>
    </message>
    <message>
        <source>(introuvable)</source>
        <translation>(nicht gefunden)</translation>
    </message>
    <message>
        <source>Cue list :</source>
        <translation>Cue-Liste:</translation>
    </message>
    <message>
        <source>Sauvegarde des réglages</source>
        <translation>Sicherung der Einstellungen</translation>
    </message>
    <message>
        <source>Diagnostic</source>
        <translation>Diagnose</translation>
    </message>
    <message>
        <source>Mode diagnostic avancé</source>
        <translation>Erweiterter Diagnosemodus</translation>
    </message>
    <message>
        <source>Sauvegarde automatique</source>
        <translation>Automatisches Speichern</translation>
    </message>
    <message>
        <source>Enregistrer automatiquement le projet après une modification</source>
        <translation>Projekt nach einer Änderung automatisch speichern</translation>
    </message>
    <message>
        <source>Délai après la dernière modification :</source>
        <translation>Verzögerung nach der letzten Änderung:</translation>
    </message>
    <message>
        <source>Sauvegarde automatique : {nom}</source>
        <translation>Automatisch gespeichert: {nom}</translation>
    </message>
    <message>
        <source>Sauvegarde automatique impossible : {erreur}</source>
        <translation>Automatisches Speichern fehlgeschlagen: {erreur}</translation>
    </message>
    <message>
        <source>Confidentialité</source>
        <translation>Datenschutz</translation>
    </message>
    <message>
        <source>Envoyer des statistiques d&apos;utilisation anonymes</source>
        <translation>Anonyme Nutzungsstatistiken senden</translation>
    </message>
    <message>
        <source>Une fois par jour au plus, sans aucun identifiant : la version, le système, la langue, l&apos;état de quelques réglages et les types de cues présents dans vos projets. Jamais de nom de projet ni de fichier. Cela nous aide à savoir ce qui sert vraiment.</source>
        <translation>Höchstens einmal am Tag, ohne jede Kennung: Version, System, Sprache, Zustand einiger Einstellungen und die in Ihren Projekten vorhandenen Cue-Typen. Niemals Projekt- oder Dateinamen. Das hilft uns zu erkennen, was wirklich genutzt wird.</translation>
    </message>
    <message>
        <source>En savoir plus</source>
        <translation>Mehr erfahren</translation>
    </message>
    <message>
        <source>Enregistre des informations techniques supplémentaires dans les logs (menu ? &gt; Aide &gt; Générer un fichier de diagnostic) en cas de problème réseau ou de coworking. Désactivé par défaut pour ne pas alourdir les logs inutilement - à activer seulement si le support vous le demande, avant de reproduire le problème.</source>
        <translation>Speichert bei Netzwerk- oder Coworking-Problemen zusätzliche technische Informationen in den Logs (Menü ? &gt; Hilfe &gt; Diagnosedatei erstellen). Standardmäßig deaktiviert, um die Logs nicht unnötig aufzublähen - nur aktivieren, wenn der Support darum bittet, bevor das Problem reproduziert wird.</translation>
    </message>
    <message>
        <source>Exporter les réglages...</source>
        <translation>Einstellungen exportieren...</translation>
    </message>
    <message>
        <source>Importer les réglages...</source>
        <translation>Einstellungen importieren...</translation>
    </message>
    <message>
        <source>Exporter les réglages indépendants du matériel (thème, langue, patchs OSC, serveurs OSC/MCP, raccourcis clavier...) vers un fichier - pour sauvegarder ou migrer vers une autre machine. N&apos;inclut jamais les écrans, cartes son ou surfaces vidéo propres à cette installation.</source>
        <translation>Hardwareunabhängige Einstellungen (Design, Sprache, OSC-Patches, OSC/MCP-Server, Tastenkürzel...) in eine Datei exportieren - zum Sichern oder für den Umzug auf einen anderen Rechner. Enthält nie die Bildschirme, Soundkarten oder Videooberflächen dieser Installation.</translation>
    </message>
    <message>
        <source>Exporter les réglages</source>
        <translation>Einstellungen exportieren</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Réglages exportés.</source>
        <translation>Einstellungen exportiert.</translation>
    </message>
    <message>
        <source>Échec de l&apos;export : {error}</source>
        <translation>Export fehlgeschlagen: {error}</translation>
    </message>
    <message>
        <source>Importer les réglages</source>
        <translation>Einstellungen importieren</translation>
    </message>
    <message>
        <source>Ceci va remplacer les réglages actuels (hors matériel : écrans, cartes son, surfaces vidéo). Continuer ?</source>
        <translation>Dadurch werden die aktuellen Einstellungen ersetzt (außer Hardware: Bildschirme, Soundkarten, Videooberflächen). Fortfahren?</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Réglages importés. Ferme et rouvre les Préférences pour voir les changements.</source>
        <translation>Einstellungen importiert. Einstellungen schließen und erneut öffnen, um die Änderungen zu sehen.</translation>
    </message>
    <message>
        <source>Échec de l&apos;import : {error}</source>
        <translation>Import fehlgeschlagen: {error}</translation>
    </message>
    <message>
        <source>Un clic sur une cue cale aussi le playhead dessus</source>
        <translation>Ein Klick auf eine Cue setzt auch den Playhead darauf</translation>
    </message>
    <message>
        <source>Par défaut, cliquer sur une cue ouvre juste son édition dans l&apos;inspecteur - il faut Set Head ou un double-clic pour caler le playhead dessus. Active cette option pour que le simple clic fasse les deux à la fois.</source>
        <translation>Standardmäßig öffnet ein Klick auf eine Cue nur ihre Bearbeitung im Inspector - um den Playhead darauf zu setzen, braucht es Set Head oder einen Doppelklick. Diese Option aktivieren, damit ein einfacher Klick beides zugleich erledigt.</translation>
    </message>
    <message>
        <source>Cue-list</source>
        <translation>Cue-Liste</translation>
    </message>
    <message>
        <source>Grouper la sélection</source>
        <translation>Auswahl gruppieren</translation>
    </message>
    <message>
        <source>Type de groupe :</source>
        <translation>Gruppentyp:</translation>
    </message>
    <message>
        <source>Playlist (séquentiel)</source>
        <translation>Playlist (sequenziell)</translation>
    </message>
    <message>
        <source>Simultané (tout en même temps)</source>
        <translation>Simultan (alles gleichzeitig)</translation>
    </message>
    <message>
        <source>Groupe</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>Séquence - Mode scène (X1), aller au step</source>
        <translation>Sequenz - Bühnenmodus (X1), zu Step springen</translation>
    </message>
    <message>
        <source>Séquence - Mode prépa (X2), aller au step</source>
        <translation>Sequenz - Vorbereitungsmodus (X2), zu Step springen</translation>
    </message>
    <message>
        <source>Submaster - Kill (n°)</source>
        <translation>Submaster - Kill (Nr.)</translation>
    </message>
    <message>
        <source>Submaster - Niveau (mode phase, 0.0–1.0)</source>
        <translation>Submaster - Pegel (Phasenmodus, 0.0–1.0)</translation>
    </message>
    <message>
        <source>Submaster - Mode (1=Temps, 2=Flash, 3=Inhibit)</source>
        <translation>Submaster - Modus (1=Zeit, 2=Flash, 3=Inhibit)</translation>
    </message>
    <message>
        <source>Submaster - Solo prioritaire (0/1)</source>
        <translation>Submaster - Vorrangiges Solo (0/1)</translation>
    </message>
    <message>
        <source>Pad - Chiffre (0–9)</source>
        <translation>Pad - Ziffer (0–9)</translation>
    </message>
    <message>
        <source>Pad - Point décimal</source>
        <translation>Pad - Dezimalpunkt</translation>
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
        <translation>Pad - ALL (alles auswählen)</translation>
    </message>
    <message>
        <source>Pad - Clone (dupliquer la sélection)</source>
        <translation>Pad - Clone (Auswahl duplizieren)</translation>
    </message>
    <message>
        <source>Pad - Inv (inverser la sélection)</source>
        <translation>Pad - Inv (Auswahl umkehren)</translation>
    </message>
    <message>
        <source>Pad - Saisie de texte</source>
        <translation>Pad - Texteingabe</translation>
    </message>
    <message>
        <source>Pad - Update (raccourci Update)</source>
        <translation>Pad - Update (Update-Kürzel)</translation>
    </message>
    <message>
        <source>Pad - Record (raccourci Record)</source>
        <translation>Pad - Record (Record-Kürzel)</translation>
    </message>
    <message>
        <source>Pad - Sélectionner un submaster (n°)</source>
        <translation>Pad - Submaster auswählen (Nr.)</translation>
    </message>
    <message>
        <source>Pad - Charger une palette (n°)</source>
        <translation>Pad - Palette laden (Nr.)</translation>
    </message>
    <message>
        <source>Pad - Mettre à jour la palette</source>
        <translation>Pad - Palette aktualisieren</translation>
    </message>
    <message>
        <source>Pad - Enregistrer une palette</source>
        <translation>Pad - Palette speichern</translation>
    </message>
    <message>
        <source>Pad - Buffer annulaire suivant</source>
        <translation>Pad - Nächster Ringpuffer</translation>
    </message>
    <message>
        <source>Pad - Buffer annulaire précédent</source>
        <translation>Pad - Vorheriger Ringpuffer</translation>
    </message>
    <message>
        <source>Forçage - Freeze (état explicite 0/1)</source>
        <translation>Erzwingen - Freeze (expliziter Zustand 0/1)</translation>
    </message>
    <message>
        <source>Forçage - Blackout (état explicite 0/1)</source>
        <translation>Erzwingen - Blackout (expliziter Zustand 0/1)</translation>
    </message>
    <message>
        <source>Patch - Ouvrir la fenêtre patch</source>
        <translation>Patch - Patch-Fenster öffnen</translation>
    </message>
    <message>
        <source>Patch - Demander un niveau (0–255)</source>
        <translation>Patch - Pegel abfragen (0–255)</translation>
    </message>
    <message>
        <source>Patch - Afficher un niveau (n°)</source>
        <translation>Patch - Pegel anzeigen (Nr.)</translation>
    </message>
    <message>
        <source>Patch - Chiffre (0–9)</source>
        <translation>Patch - Ziffer (0–9)</translation>
    </message>
    <message>
        <source>Patch - Point décimal</source>
        <translation>Patch - Dezimalpunkt</translation>
    </message>
    <message>
        <source>Patch - Chiffres saisis</source>
        <translation>Patch - Eingegebene Ziffern</translation>
    </message>
    <message>
        <source>Patch - Effacer</source>
        <translation>Patch - Löschen</translation>
    </message>
    <message>
        <source>Patch - Plage (THRU)</source>
        <translation>Patch - Bereich (THRU)</translation>
    </message>
    <message>
        <source>Patch - Suivant</source>
        <translation>Patch - Weiter</translation>
    </message>
    <message>
        <source>Patch - Précédent</source>
        <translation>Patch - Zurück</translation>
    </message>
    <message>
        <source>Patch - Afficher un canal (n°)</source>
        <translation>Patch - Kanal anzeigen (Nr.)</translation>
    </message>
    <message>
        <source>Patch - Afficher un dimmer patché (n°)</source>
        <translation>Patch - Gepatchten Dimmer anzeigen (Nr.)</translation>
    </message>
    <message>
        <source>Patch - Basculer dimmer/canal (0/1)</source>
        <translation>Patch - Dimmer/Kanal umschalten (0/1)</translation>
    </message>
    <message>
        <source>Patch - Ajouter un patch</source>
        <translation>Patch - Patch hinzufügen</translation>
    </message>
    <message>
        <source>Patch - Supprimer un patch</source>
        <translation>Patch - Patch löschen</translation>
    </message>
    <message>
        <source>Patch - Tester un canal (0/1)</source>
        <translation>Patch - Kanal testen (0/1)</translation>
    </message>
    <message>
        <source>Patch - Tester un dimmer (0/1)</source>
        <translation>Patch - Dimmer testen (0/1)</translation>
    </message>
    <message>
        <source>Device - Paramètre 8 bits (générique)</source>
        <translation>Device - 8-Bit-Parameter (generisch)</translation>
    </message>
    <message>
        <source>Device - Paramètre 16 bits (générique)</source>
        <translation>Device - 16-Bit-Parameter (generisch)</translation>
    </message>
    <message>
        <source>Device - Pan/Tilt (XY, 0.0–1.0 chacun)</source>
        <translation>Device - Pan/Tilt (XY, je 0.0–1.0)</translation>
    </message>
    <message>
        <source>N° submaster (à tuer)</source>
        <translation>Submaster-Nr. (zu killen)</translation>
    </message>
    <message>
        <source>Mode (1–2–3)</source>
        <translation>Modus (1–2–3)</translation>
    </message>
    <message>
        <source>Solo (0/1)</source>
        <translation>Solo (0/1)</translation>
    </message>
    <message>
        <source>Chiffre (0–9)</source>
        <translation>Ziffer (0–9)</translation>
    </message>
    <message>
        <source>Texte</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>N° de palette</source>
        <translation>Paletten-Nr.</translation>
    </message>
    <message>
        <source>État (0/1)</source>
        <translation>Zustand (0/1)</translation>
    </message>
    <message>
        <source>N°</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>Valeur</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>N° canal</source>
        <translation>Kanal-Nr.</translation>
    </message>
    <message>
        <source>N° dimmer</source>
        <translation>Dimmer-Nr.</translation>
    </message>
    <message>
        <source>Mode (0/1)</source>
        <translation>Modus (0/1)</translation>
    </message>
    <message>
        <source>N° device</source>
        <translation>Device-Nr.</translation>
    </message>
    <message>
        <source>Chemin paramètre (ex: COLOUR/RED)</source>
        <translation>Parameterpfad (z. B. COLOUR/RED)</translation>
    </message>
    <message>
        <source>Valeur (0–255)</source>
        <translation>Wert (0–255)</translation>
    </message>
    <message>
        <source>Valeur (0–65535)</source>
        <translation>Wert (0–65535)</translation>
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
        <translation>Ausgewählter Punkt:</translation>
    </message>
    <message>
        <source>✓ Jeton copié dans le presse-papiers</source>
        <translation>✓ Token in die Zwischenablage kopiert</translation>
    </message>
    <message>
        <source>⚠ Ce protocole n&apos;a ni mot de passe ni chiffrement : toute machine pouvant atteindre ce port peut envoyer des commandes. Désactivez le serveur quand vous ne l&apos;utilisez pas.</source>
        <translation>⚠ Dieses Protokoll hat weder Passwort noch Verschlüsselung: Jeder Rechner, der diesen Port erreicht, kann Befehle senden. Den Server deaktivieren, wenn er nicht genutzt wird.</translation>
    </message>
    <message>
        <source>⚠ « Toutes les interfaces » : accessible depuis tout le réseau, pas seulement cette machine. À réserver à un réseau de confiance.</source>
        <translation>⚠ „Alle Schnittstellen“: aus dem gesamten Netzwerk erreichbar, nicht nur von diesem Rechner. Nur in einem vertrauenswürdigen Netzwerk verwenden.</translation>
    </message>
    <message>
        <source>⚠ Ce jeton transite en clair sur le réseau (pas de chiffrement). Désactivez le serveur quand vous ne l&apos;utilisez pas.</source>
        <translation>⚠ Dieses Token wird unverschlüsselt über das Netzwerk übertragen. Den Server deaktivieren, wenn er nicht genutzt wird.</translation>
    </message>
    <message>
        <source>Réveil des lucioles...</source>
        <translation>Die Glühwürmchen wecken...</translation>
    </message>
    <message>
        <source>Dépoussiérage du gaffer...</source>
        <translation>Den Gaffer entstauben...</translation>
    </message>
    <message>
        <source>Négociation avec le projecteur récalcitrant...</source>
        <translation>Verhandlungen mit dem störrischen Scheinwerfer...</translation>
    </message>
    <message>
        <source>Recherche de la télécommande perdue...</source>
        <translation>Die verlorene Fernbedienung suchen...</translation>
    </message>
    <message>
        <source>Câblage anti-spaghetti...</source>
        <translation>Anti-Spaghetti-Verkabelung...</translation>
    </message>
    <message>
        <source>Réassurance du stagiaire...</source>
        <translation>Den Praktikanten beruhigen...</translation>
    </message>
    <message>
        <source>Comptage des scotchs au sol...</source>
        <translation>Bodenmarkierungen zählen...</translation>
    </message>
    <message>
        <source>Vérification qu&apos;il reste du café...</source>
        <translation>Prüfen, ob noch Kaffee da ist...</translation>
    </message>
    <message>
        <source>Chasse aux boucles Larsen...</source>
        <translation>Jagd auf Rückkopplungen...</translation>
    </message>
    <message>
        <source>Polissage de la boule à facettes...</source>
        <translation>Die Spiegelkugel polieren...</translation>
    </message>
    <message>
        <source>Négociation avec la prise multiple...</source>
        <translation>Verhandlungen mit der Mehrfachsteckdose...</translation>
    </message>
    <message>
        <source>Recomptage des mousquetons...</source>
        <translation>Karabiner nachzählen...</translation>
    </message>
    <message>
        <source>Réveil du groupe électrogène...</source>
        <translation>Das Notstromaggregat wecken...</translation>
    </message>
    <message>
        <source>Débogage du brouillard artificiel...</source>
        <translation>Den Kunstnebel debuggen...</translation>
    </message>
    <message>
        <source>Repérage du bouton GO...</source>
        <translation>Den GO-Knopf orten...</translation>
    </message>
    <message>
        <source>Motivation des enceintes...</source>
        <translation>Die Lautsprecher motivieren...</translation>
    </message>
    <message>
        <source>Étirage avant le noir salle...</source>
        <translation>Dehnübungen vor dem Saal-Blackout...</translation>
    </message>
    <message>
        <source>Vérification des piles de la télécommande...</source>
        <translation>Batterien der Fernbedienung prüfen...</translation>
    </message>
    <message>
        <source>Test du fameux bouton qui grésille...</source>
        <translation>Den berühmten knisternden Knopf testen...</translation>
    </message>
    <message>
        <source>Réconciliation avec le patch DMX...</source>
        <translation>Versöhnung mit dem DMX-Patch...</translation>
    </message>
    <message>
        <source>Prière pour que le Wi-Fi tienne...</source>
        <translation>Beten, dass das WLAN hält...</translation>
    </message>
    <message>
        <source>Chasse aux gremlins dans la régie...</source>
        <translation>Gremlin-Jagd in der Regie...</translation>
    </message>
    <message>
        <source>Calibrage du café du régisseur...</source>
        <translation>Den Kaffee des Inspizienten kalibrieren...</translation>
    </message>
    <message>
        <source>Repassage du plan de feu...</source>
        <translation>Den Lichtplan bügeln...</translation>
    </message>
    <message>
        <source>Réveil en douceur du vidéoprojecteur...</source>
        <translation>Den Projektor sanft wecken...</translation>
    </message>
    <message>
        <source>Vérification qu&apos;on n&apos;a pas inversé Gauche/Droite...</source>
        <translation>Prüfen, dass Links/Rechts nicht vertauscht ist...</translation>
    </message>
    <message>
        <source>Recherche du bon adaptateur HDMI...</source>
        <translation>Den richtigen HDMI-Adapter suchen...</translation>
    </message>
    <message>
        <source>Synchronisation avec la lune...</source>
        <translation>Mit dem Mond synchronisieren...</translation>
    </message>
    <message>
        <source>Écoute du silence avant le show...</source>
        <translation>Der Stille vor der Show lauschen...</translation>
    </message>
    <message>
        <source>Dernier tour de blackout...</source>
        <translation>Letzte Blackout-Runde...</translation>
    </message>
    <message>
        <source>Envoi d&apos;ondes positives au serveur...</source>
        <translation>Positive Schwingungen an den Server senden...</translation>
    </message>
    <message>
        <source>Débriefing avec les machinistes...</source>
        <translation>Debriefing mit der Bühnentechnik...</translation>
    </message>
    <message>
        <source>Question existentielle : GO ou pas GO...</source>
        <translation>Existenzielle Frage: GO oder nicht GO...</translation>
    </message>
    <message>
        <source>Réglage fin du bouton panique...</source>
        <translation>Feinjustierung des Panikknopfs...</translation>
    </message>
    <message>
        <source>Vérification que personne n&apos;a débranché...</source>
        <translation>Prüfen, dass niemand den Stecker gezogen hat...</translation>
    </message>
    <message>
        <source>Rituel porte-bonheur avant le lever de rideau...</source>
        <translation>Glücksritual vor dem Vorhang...</translation>
    </message>
    <message>
        <source>Chargement du café de secours...</source>
        <translation>Notfallkaffee wird geladen...</translation>
    </message>
    <message>
        <source>OSC actif - {host}:{port}</source>
        <translation>OSC aktiv - {host}:{port}</translation>
    </message>
    <message>
        <source>OSC désactivé</source>
        <translation>OSC deaktiviert</translation>
    </message>
    <message>
        <source>MCP actif - {host}:{port}</source>
        <translation>MCP aktiv - {host}:{port}</translation>
    </message>
    <message>
        <source>MCP désactivé</source>
        <translation>MCP deaktiviert</translation>
    </message>
    <message>
        <source>✓ Jeton régénéré - l&apos;ancien jeton n&apos;est plus valide</source>
        <translation>✓ Token neu erzeugt - das alte Token ist nicht mehr gültig</translation>
    </message>
    <message>
        <source>Double-cliquer sur un enfant dans la cue list pour l&apos;éditer.</source>
        <translation>Zum Bearbeiten auf ein untergeordnetes Element in der Cue-Liste doppelklicken.</translation>
    </message>
    <message>
        <source>Aperçu :</source>
        <translation>Vorschau:</translation>
    </message>
    <message>
        <source>valeurs séparées par des espaces</source>
        <translation>durch Leerzeichen getrennte Werte</translation>
    </message>
    <message>
        <source>Stopper la cue quand terminé</source>
        <translation>Cue nach Ende stoppen</translation>
    </message>
    <message>
        <source>Cue cible :</source>
        <translation>Ziel-Cue:</translation>
    </message>
    <message>
        <source>Durée :</source>
        <translation>Dauer:</translation>
    </message>
    <message>
        <source>Échelle X/Y :</source>
        <translation>Skalierung X/Y:</translation>
    </message>
    <message>
        <source>Coworking : versions différentes, connexion refusée</source>
        <translation>Coworking: unterschiedliche Versionen, Verbindung abgelehnt</translation>
    </message>
    <message>
        <source>Coworking : connexion refusée par l&apos;hôte</source>
        <translation>Coworking: Verbindung vom Host abgelehnt</translation>
    </message>
    <message>
        <source>Copier master + 10 canaux → disponible dans le Mixer Routing des cues</source>
        <translation>Master + 10 Kanäle kopieren → im Mixer Routing der Cues verfügbar</translation>
    </message>
    <message>
        <source>Résolution:</source>
        <translation>Auflösung:</translation>
    </message>
    <message>
        <source>Bézier</source>
        <translation>Bézier</translation>
    </message>
    <message>
        <source>0.0 = pas de blend  |  1.0 = blend complet sur ce bord</source>
        <translation>0.0 = kein Blend  |  1.0 = volles Blend an dieser Kante</translation>
    </message>
    <message>
        <source>Empêche le déclenchement accidentel de deux GO consécutifs trop rapprochés.
Si GO est déclenché avant la fin du délai, il est ignoré.</source>
        <translation>Verhindert das versehentliche Auslösen zweier zu kurz aufeinanderfolgender GOs.
Wird GO vor Ablauf der Verzögerung ausgelöst, wird es ignoriert.</translation>
    </message>
    <message>
        <source>En mode fondu : le volume descend à -∞ dB et l&apos;opacité à 0
sur la durée configurée, puis tout s&apos;arrête.</source>
        <translation>Im Fade-Modus: Die Lautstärke sinkt auf -∞ dB und die Deckkraft auf 0
über die eingestellte Dauer, dann wird alles gestoppt.</translation>
    </message>
    <message>
        <source>Chaque sortie nommée correspond à une interface physique.
Les patch channels lui seront assignés dans l&apos;onglet Patch.</source>
        <translation>Jeder benannte Ausgang entspricht einem physischen Interface.
Die Patch-Kanäle werden ihm im Tab Patch zugewiesen.</translation>
    </message>
    <message>
        <source>(Sortie par défaut du système)</source>
        <translation>(Standardausgang des Systems)</translation>
    </message>
    <message>
        <source>Cocher pour router un canal patch vers une sortie audio.</source>
        <translation>Anhaken, um einen Patch-Kanal auf einen Audioausgang zu routen.</translation>
    </message>
    <message>
        <source>Nommez chaque sortie physique.
Les surfaces y feront référence par ce nom.</source>
        <translation>Jeden physischen Ausgang benennen.
Oberflächen verweisen darauf über diesen Namen.</translation>
    </message>
    <message>
        <source>Écran 0</source>
        <translation>Bildschirm 0</translation>
    </message>
    <message>
        <source>Écran {n} (non connecté)</source>
        <translation>Bildschirm {n} (nicht verbunden)</translation>
    </message>
    <message>
        <source>Interface {n} (indisponible)</source>
        <translation>Interface {n} (nicht verfügbar)</translation>
    </message>
    <message>
        <source>Tester le patch sélectionné</source>
        <translation>Ausgewählten Patch testen</translation>
    </message>
    <message>
        <source>Serveur OSC entrant (contrôle distant)</source>
        <translation>Eingehender OSC-Server (Fernsteuerung)</translation>
    </message>
    <message>
        <source>Adresses reçues :
  /tvx/go  /tvx/stop  /tvx/pause  /tvx/resume
  /tvx/next  /tvx/prev
  /tvx/cue/go [num]  /tvx/cue/stop [num]</source>
        <translation>Empfangene Adressen:
  /tvx/go  /tvx/stop  /tvx/pause  /tvx/resume
  /tvx/next  /tvx/prev
  /tvx/cue/go [num]  /tvx/cue/stop [num]</translation>
    </message>
    <message>
        <source>Ports MIDI de sortie - pour les cues MIDI (4 max)</source>
        <translation>MIDI-Ausgangsports - für MIDI-Cues (max. 4)</translation>
    </message>
    <message>
        <source>(désactivé)</source>
        <translation>(deaktiviert)</translation>
    </message>
    <message>
        <source>Actualiser les ports de sortie</source>
        <translation>Ausgangsports aktualisieren</translation>
    </message>
    <message>
        <source>Ports MIDI d&apos;entrée - contrôle du logiciel (4 max)</source>
        <translation>MIDI-Eingangsports - Steuerung der Software (max. 4)</translation>
    </message>
    <message>
        <source>Actualiser les ports d&apos;entrée</source>
        <translation>Eingangsports aktualisieren</translation>
    </message>
    <message>
        <source>Ces ports reçoivent les commandes MIDI (raccourcis MIDI, console de sortie).
Ouverts automatiquement au démarrage.</source>
        <translation>Diese Ports empfangen MIDI-Befehle (MIDI-Kürzel, Ausgangspult).
Beim Start automatisch geöffnet.</translation>
    </message>
    <message>
        <source>Cliquer &apos;MIDI Learn&apos; puis envoyer un message CC ou Note depuis votre contrôleur.</source>
        <translation>&apos;MIDI Learn&apos; klicken, dann eine CC- oder Note-Nachricht vom Controller senden.</translation>
    </message>
    <message>
        <source>1 = actif, 0 = coupé</source>
        <translation>1 = aktiv, 0 = aus</translation>
    </message>
    <message>
        <source>1 = actif, 0 = mute</source>
        <translation>1 = aktiv, 0 = Mute</translation>
    </message>
    <message>
        <source>1 = activer, 0 = off</source>
        <translation>1 = aktivieren, 0 = aus</translation>
    </message>
    <message>
        <source>1 = appui, 0 = relâche</source>
        <translation>1 = drücken, 0 = loslassen</translation>
    </message>
    <message>
        <source>1 = blackout, 0 = restaurer</source>
        <translation>1 = Blackout, 0 = wiederherstellen</translation>
    </message>
    <message>
        <source>1 = bypassée, 0 = active</source>
        <translation>1 = Bypass, 0 = aktiv</translation>
    </message>
    <message>
        <source>1 = flash, 0 = off</source>
        <translation>1 = Flash, 0 = aus</translation>
    </message>
    <message>
        <source>1 = mute actif, 0 = off</source>
        <translation>1 = Mute aktiv, 0 = aus</translation>
    </message>
    <message>
        <source>1 = visible, 0 = masquée</source>
        <translation>1 = sichtbar, 0 = ausgeblendet</translation>
    </message>
    <message>
        <source>Activer/désactiver un groupe de mute</source>
        <translation>Mute-Gruppe ein-/ausschalten</translation>
    </message>
    <message>
        <source>Afficher/masquer une source</source>
        <translation>Quelle ein-/ausblenden</translation>
    </message>
    <message>
        <source>Aller à une cue d&apos;un playback</source>
        <translation>Zu einer Cue eines Playbacks springen</translation>
    </message>
    <message>
        <source>Arrêter cue</source>
        <translation>Cue stoppen</translation>
    </message>
    <message>
        <source>Arrêter l&apos;enregistrement</source>
        <translation>Aufnahme stoppen</translation>
    </message>
    <message>
        <source>Arrêter le média de la layer sélectionnée</source>
        <translation>Medium des ausgewählten Layers stoppen</translation>
    </message>
    <message>
        <source>Arrêter le stream</source>
        <translation>Stream stoppen</translation>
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
        <translation>Allgemeiner Blackout (DBO)</translation>
    </message>
    <message>
        <source>Bouton d&apos;executor (appui)</source>
        <translation>Executor-Taste (drücken)</translation>
    </message>
    <message>
        <source>Bouton d&apos;executor (relâche)</source>
        <translation>Executor-Taste (loslassen)</translation>
    </message>
    <message>
        <source>Bus (2 chiffres : 01-16)</source>
        <translation>Bus (2 Ziffern: 01-16)</translation>
    </message>
    <message>
        <source>Bus Mix (1-6)</source>
        <translation>Mix-Bus (1-6)</translation>
    </message>
    <message>
        <source>Bypasser/rétablir une layer</source>
        <translation>Layer bypassen/wiederherstellen</translation>
    </message>
    <message>
        <source>Canal</source>
        <translation>Kanal</translation>
    </message>
    <message>
        <source>Canal (2 chiffres : 01-32)</source>
        <translation>Kanal (2 Ziffern: 01-32)</translation>
    </message>
    <message>
        <source>Canal d&apos;entrée (1-16)</source>
        <translation>Eingangskanal (1-16)</translation>
    </message>
    <message>
        <source>Case</source>
        <translation>Feld</translation>
    </message>
    <message>
        <source>Changer de scène (par index)</source>
        <translation>Szene wechseln (nach Index)</translation>
    </message>
    <message>
        <source>Changer de scène (par nom)</source>
        <translation>Szene wechseln (nach Name)</translation>
    </message>
    <message>
        <source>Charger une cue (sans démarrer)</source>
        <translation>Cue laden (ohne Start)</translation>
    </message>
    <message>
        <source>Circuit - Niveau (0–255)</source>
        <translation>Kreis - Pegel (0–255)</translation>
    </message>
    <message>
        <source>Clip</source>
        <translation>Clip</translation>
    </message>
    <message>
        <source>Colonne</source>
        <translation>Spalte</translation>
    </message>
    <message>
        <source>Colonne précédente</source>
        <translation>Vorherige Spalte</translation>
    </message>
    <message>
        <source>Colonne suivante</source>
        <translation>Nächste Spalte</translation>
    </message>
    <message>
        <source>Commande MA (ex : Go+ Executor 201)</source>
        <translation>MA-Befehl (z. B. Go+ Executor 201)</translation>
    </message>
    <message>
        <source>Couper/rétablir le son d&apos;une source</source>
        <translation>Ton einer Quelle stumm-/wieder einschalten</translation>
    </message>
    <message>
        <source>Couper/rétablir un bus Mix</source>
        <translation>Mix-Bus stumm-/wieder einschalten</translation>
    </message>
    <message>
        <source>Couper/rétablir un canal d&apos;entrée</source>
        <translation>Eingangskanal stumm-/wieder einschalten</translation>
    </message>
    <message>
        <source>Cue précédente</source>
        <translation>Vorherige Cue</translation>
    </message>
    <message>
        <source>Cue suivante</source>
        <translation>Nächste Cue</translation>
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
        <translation>Dauer (ms)</translation>
    </message>
    <message>
        <source>Déclencher un clip</source>
        <translation>Clip auslösen</translation>
    </message>
    <message>
        <source>Déclencher une colonne</source>
        <translation>Spalte auslösen</translation>
    </message>
    <message>
        <source>Démarrer cue</source>
        <translation>Cue starten</translation>
    </message>
    <message>
        <source>Démarrer l&apos;enregistrement</source>
        <translation>Aufnahme starten</translation>
    </message>
    <message>
        <source>Démarrer le stream</source>
        <translation>Stream starten</translation>
    </message>
    <message>
        <source>Démuter un canal</source>
        <translation>Kanal-Mute aufheben</translation>
    </message>
    <message>
        <source>Execute (grille 1-10)</source>
        <translation>Execute (Grid 1-10)</translation>
    </message>
    <message>
        <source>Executor (1-10)</source>
        <translation>Executor (1-10)</translation>
    </message>
    <message>
        <source>Executor (ex : 101)</source>
        <translation>Executor (z. B. 101)</translation>
    </message>
    <message>
        <source>Executor (ex : 201)</source>
        <translation>Executor (z. B. 201)</translation>
    </message>
    <message>
        <source>Fader (1-30)</source>
        <translation>Fader (1-30)</translation>
    </message>
    <message>
        <source>Fader Main stéréo</source>
        <translation>Main-Stereo-Fader</translation>
    </message>
    <message>
        <source>Fader d&apos;executor</source>
        <translation>Executor-Fader</translation>
    </message>
    <message>
        <source>Fader d&apos;un DCA</source>
        <translation>Fader eines DCA</translation>
    </message>
    <message>
        <source>Fader d&apos;un bus de mix</source>
        <translation>Fader eines Mix-Busses</translation>
    </message>
    <message>
        <source>Fader d&apos;un canal</source>
        <translation>Fader eines Kanals</translation>
    </message>
    <message>
        <source>Flash (pleine intensité) d&apos;un canal</source>
        <translation>Flash (volle Intensität) eines Kanals</translation>
    </message>
    <message>
        <source>Flash d&apos;un fader playback</source>
        <translation>Flash eines Playback-Faders</translation>
    </message>
    <message>
        <source>Flash d&apos;un playback</source>
        <translation>Flash eines Playbacks</translation>
    </message>
    <message>
        <source>GO</source>
        <translation>GO</translation>
    </message>
    <message>
        <source>GO (cue suivante)</source>
        <translation>GO (nächste Cue)</translation>
    </message>
    <message>
        <source>GO sur cue numérotée</source>
        <translation>GO auf nummerierte Cue</translation>
    </message>
    <message>
        <source>GO sur un cuelist</source>
        <translation>GO auf eine Cuelist</translation>
    </message>
    <message>
        <source>GO sur un executor</source>
        <translation>GO auf einen Executor</translation>
    </message>
    <message>
        <source>GO sur un fader playback</source>
        <translation>GO auf einen Playback-Fader</translation>
    </message>
    <message>
        <source>GO sur un playback</source>
        <translation>GO auf ein Playback</translation>
    </message>
    <message>
        <source>GO sur une cue précise (cuelist.cue)</source>
        <translation>GO auf eine bestimmte Cue (cuelist.cue)</translation>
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
        <translation>Grand Master - Relativ (-255–+255)</translation>
    </message>
    <message>
        <source>Grille (1-10)</source>
        <translation>Grid (1-10)</translation>
    </message>
    <message>
        <source>Groupe de mute (1-6)</source>
        <translation>Mute-Gruppe (1-6)</translation>
    </message>
    <message>
        <source>Halt sur un cuelist</source>
        <translation>Halt auf eine Cuelist</translation>
    </message>
    <message>
        <source>ID de cue</source>
        <translation>Cue-ID</translation>
    </message>
    <message>
        <source>Index de colonne</source>
        <translation>Spaltenindex</translation>
    </message>
    <message>
        <source>Index de la scène (1 = première)</source>
        <translation>Szenenindex (1 = erste)</translation>
    </message>
    <message>
        <source>Index de layer</source>
        <translation>Layer-Index</translation>
    </message>
    <message>
        <source>Index de step</source>
        <translation>Step-Index</translation>
    </message>
    <message>
        <source>Intensité (0–1)</source>
        <translation>Intensität (0–1)</translation>
    </message>
    <message>
        <source>Intensité canal</source>
        <translation>Kanalintensität</translation>
    </message>
    <message>
        <source>Intensité de groupe</source>
        <translation>Gruppenintensität</translation>
    </message>
    <message>
        <source>Lancer macro</source>
        <translation>Makro starten</translation>
    </message>
    <message>
        <source>Lancer scène</source>
        <translation>Szene starten</translation>
    </message>
    <message>
        <source>Lancer un preset</source>
        <translation>Preset starten</translation>
    </message>
    <message>
        <source>Lancer une colonne (par index)</source>
        <translation>Spalte starten (nach Index)</translation>
    </message>
    <message>
        <source>Lancer une cue</source>
        <translation>Eine Cue starten</translation>
    </message>
    <message>
        <source>Lancer/arrêter une colonne (par index)</source>
        <translation>Spalte starten/stoppen (nach Index)</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>Layer</translation>
    </message>
    <message>
        <source>Lecture média</source>
        <translation>Medienwiedergabe</translation>
    </message>
    <message>
        <source>Ligne de commande (tout faire)</source>
        <translation>Kommandozeile (alles möglich)</translation>
    </message>
    <message>
        <source>Liste de cues</source>
        <translation>Cue-Liste</translation>
    </message>
    <message>
        <source>Macro - Arrêter (n° ou -1 pour toutes)</source>
        <translation>Makro - Stoppen (Nr. oder -1 für alle)</translation>
    </message>
    <message>
        <source>Macro - Exécuter</source>
        <translation>Makro - Ausführen</translation>
    </message>
    <message>
        <source>Mettre en pause le média de la layer sélectionnée</source>
        <translation>Medium des ausgewählten Layers pausieren</translation>
    </message>
    <message>
        <source>Mute group (1-6)</source>
        <translation>Mute-Gruppe (1-6)</translation>
    </message>
    <message>
        <source>Mute group on/off</source>
        <translation>Mute-Gruppe on/off</translation>
    </message>
    <message>
        <source>Muter un canal</source>
        <translation>Kanal muten</translation>
    </message>
    <message>
        <source>Muter/démuter un bus de mix</source>
        <translation>Mix-Bus muten/entmuten</translation>
    </message>
    <message>
        <source>Niveau (0-100)</source>
        <translation>Pegel (0-100)</translation>
    </message>
    <message>
        <source>Niveau (0-1000)</source>
        <translation>Pegel (0-1000)</translation>
    </message>
    <message>
        <source>Niveau (0-255)</source>
        <translation>Pegel (0-255)</translation>
    </message>
    <message>
        <source>Niveau (0.0-1.0)</source>
        <translation>Pegel (0.0-1.0)</translation>
    </message>
    <message>
        <source>Niveau (0.0–1.0)</source>
        <translation>Pegel (0.0–1.0)</translation>
    </message>
    <message>
        <source>Niveau (0–100)</source>
        <translation>Pegel (0–100)</translation>
    </message>
    <message>
        <source>Niveau (0–255)</source>
        <translation>Pegel (0–255)</translation>
    </message>
    <message>
        <source>Niveau (dB : -90 à +10)</source>
        <translation>Pegel (dB: -90 bis +10)</translation>
    </message>
    <message>
        <source>Niveau (dB×100, -32768 = -∞, 1000 = +10dB)</source>
        <translation>Pegel (dB×100, -32768 = -∞, 1000 = +10dB)</translation>
    </message>
    <message>
        <source>Niveau d&apos;un executor</source>
        <translation>Pegel eines Executors</translation>
    </message>
    <message>
        <source>Niveau d&apos;un fader playback</source>
        <translation>Pegel eines Playback-Faders</translation>
    </message>
    <message>
        <source>Niveau d&apos;un playback</source>
        <translation>Pegel eines Playbacks</translation>
    </message>
    <message>
        <source>Niveau de cue</source>
        <translation>Cue-Pegel</translation>
    </message>
    <message>
        <source>Niveau du Grand Master</source>
        <translation>Grand-Master-Pegel</translation>
    </message>
    <message>
        <source>Niveau du fader d&apos;un bus Mix (aux/monitor)</source>
        <translation>Fader-Pegel eines Mix-Busses (Aux/Monitor)</translation>
    </message>
    <message>
        <source>Niveau du fader d&apos;un canal d&apos;entrée</source>
        <translation>Fader-Pegel eines Eingangskanals</translation>
    </message>
    <message>
        <source>Niveau master</source>
        <translation>Master-Pegel</translation>
    </message>
    <message>
        <source>Niveau submaster</source>
        <translation>Submaster-Pegel</translation>
    </message>
    <message>
        <source>Nom de la scène</source>
        <translation>Szenenname</translation>
    </message>
    <message>
        <source>Nom de la source</source>
        <translation>Quellenname</translation>
    </message>
    <message>
        <source>Nom de la source média</source>
        <translation>Name der Medienquelle</translation>
    </message>
    <message>
        <source>Numéro de cue</source>
        <translation>Cue-Nummer</translation>
    </message>
    <message>
        <source>Position du playhead</source>
        <translation>Playhead-Position</translation>
    </message>
    <message>
        <source>Pre-wait (attente avant lancement)</source>
        <translation>Pre-Wait (Wartezeit vor dem Start)</translation>
    </message>
    <message>
        <source>Post-wait (attente après fin)</source>
        <translation>Post-Wait (Wartezeit nach dem Ende)</translation>
    </message>
    <message>
        <source>Auto-follow (enchaîne à la fin de la cue)</source>
        <translation>Auto-Follow (folgt am Ende der Cue)</translation>
    </message>
    <message>
        <source>Auto-continue (enchaîne au lancement de la cue)</source>
        <translation>Auto-Continue (folgt beim Start der Cue)</translation>
    </message>
    <message>
        <source>Numéro de cuelist</source>
        <translation>Cuelist-Nummer</translation>
    </message>
    <message>
        <source>Numéro de groupe</source>
        <translation>Gruppennummer</translation>
    </message>
    <message>
        <source>Numéro de macro</source>
        <translation>Makronummer</translation>
    </message>
    <message>
        <source>Numéro de preset</source>
        <translation>Preset-Nummer</translation>
    </message>
    <message>
        <source>Numéro de scène</source>
        <translation>Szenennummer</translation>
    </message>
    <message>
        <source>Numéro de scène (0-99)</source>
        <translation>Szenennummer (0-99)</translation>
    </message>
    <message>
        <source>Numéro submaster</source>
        <translation>Submaster-Nummer</translation>
    </message>
    <message>
        <source>N° book (1–63)</source>
        <translation>Book-Nr. (1–63)</translation>
    </message>
    <message>
        <source>N° circuit (1–512)</source>
        <translation>Kreis-Nr. (1–512)</translation>
    </message>
    <message>
        <source>N° de cue</source>
        <translation>Cue-Nr.</translation>
    </message>
    <message>
        <source>N° de cue (0-99)</source>
        <translation>Cue-Nr. (0-99)</translation>
    </message>
    <message>
        <source>N° de macro</source>
        <translation>Makro-Nr.</translation>
    </message>
    <message>
        <source>N° de macro (-1 = toutes)</source>
        <translation>Makro-Nr. (-1 = alle)</translation>
    </message>
    <message>
        <source>N° de scène (0-99)</source>
        <translation>Szenen-Nr. (0-99)</translation>
    </message>
    <message>
        <source>N° de snippet (0-99)</source>
        <translation>Snippet-Nr. (0-99)</translation>
    </message>
    <message>
        <source>N° submaster</source>
        <translation>Submaster-Nr.</translation>
    </message>
    <message>
        <source>Opacité (0.0-1.0)</source>
        <translation>Deckkraft (0.0-1.0)</translation>
    </message>
    <message>
        <source>Opacité d&apos;une layer</source>
        <translation>Deckkraft eines Layers</translation>
    </message>
    <message>
        <source>Opacité de la layer sélectionnée</source>
        <translation>Deckkraft des ausgewählten Layers</translation>
    </message>
    <message>
        <source>Pad - Basculer vers registre PRÉPA (X2)</source>
        <translation>Pad - Zu Register PRÉPA (X2) wechseln</translation>
    </message>
    <message>
        <source>Pad - Basculer vers registre SCENE (X1)</source>
        <translation>Pad - Zu Register SCENE (X1) wechseln</translation>
    </message>
    <message>
        <source>Pad - Blackout (bascule)</source>
        <translation>Pad - Blackout (umschalten)</translation>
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
        <translation>Pad - Freeze (umschalten)</translation>
    </message>
    <message>
        <source>Pad - Full (niveau plein)</source>
        <translation>Pad - Full (voller Pegel)</translation>
    </message>
    <message>
        <source>Pad - GO (séquence courante)</source>
        <translation>Pad - GO (aktuelle Sequenz)</translation>
    </message>
    <message>
        <source>Pad - Highlight (bascule)</source>
        <translation>Pad - Highlight (umschalten)</translation>
    </message>
    <message>
        <source>Pad - Niveau en % (0–100)</source>
        <translation>Pad - Pegel in % (0–100)</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Seite</translation>
    </message>
    <message>
        <source>Pan (0.0=G, 0.5=C, 1.0=D)</source>
        <translation>Pan (0.0=L, 0.5=M, 1.0=R)</translation>
    </message>
    <message>
        <source>Pan d&apos;un canal</source>
        <translation>Pan eines Kanals</translation>
    </message>
    <message>
        <source>Panic (Stop All)</source>
        <translation>Panic (Stop All)</translation>
    </message>
    <message>
        <source>Pause (effets audio en decay naturel)</source>
        <translation>Pause (Audioeffekte klingen natürlich aus)</translation>
    </message>
    <message>
        <source>Pause / Reprendre</source>
        <translation>Pause / Fortsetzen</translation>
    </message>
    <message>
        <source>Pause d&apos;une cue précise</source>
        <translation>Pause einer bestimmten Cue</translation>
    </message>
    <message>
        <source>Pause média</source>
        <translation>Medien-Pause</translation>
    </message>
    <message>
        <source>Pause sur un fader playback</source>
        <translation>Pause auf einen Playback-Fader</translation>
    </message>
    <message>
        <source>Pause sur un playback</source>
        <translation>Pause auf ein Playback</translation>
    </message>
    <message>
        <source>Piste (0=toutes)</source>
        <translation>Spur (0=alle)</translation>
    </message>
    <message>
        <source>Playback (1-10)</source>
        <translation>Playback (1-10)</translation>
    </message>
    <message>
        <source>Position fader (0–255)</source>
        <translation>Fader-Position (0–255)</translation>
    </message>
    <message>
        <source>Position playback</source>
        <translation>Playback-Position</translation>
    </message>
    <message>
        <source>Position xfade (0–255)</source>
        <translation>Xfade-Position (0–255)</translation>
    </message>
    <message>
        <source>Pourcentage (0–100)</source>
        <translation>Prozent (0–100)</translation>
    </message>
    <message>
        <source>Prévisualiser cue</source>
        <translation>Cue-Vorschau</translation>
    </message>
    <message>
        <source>Rappeler un snippet</source>
        <translation>Snippet abrufen</translation>
    </message>
    <message>
        <source>Rappeler une cue console</source>
        <translation>Pult-Cue abrufen</translation>
    </message>
    <message>
        <source>Rappeler une scène</source>
        <translation>Szene abrufen</translation>
    </message>
    <message>
        <source>Rappeler une scène (banque A)</source>
        <translation>Szene abrufen (Bank A)</translation>
    </message>
    <message>
        <source>Rappeler une scène (banque B)</source>
        <translation>Szene abrufen (Bank B)</translation>
    </message>
    <message>
        <source>Release d&apos;un playback</source>
        <translation>Release eines Playbacks</translation>
    </message>
    <message>
        <source>Release sur un cuelist</source>
        <translation>Release auf eine Cuelist</translation>
    </message>
    <message>
        <source>Relâcher un groupe (override)</source>
        <translation>Gruppe freigeben (Override)</translation>
    </message>
    <message>
        <source>Reprendre</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>Resume sur un cuelist</source>
        <translation>Resume auf eine Cuelist</translation>
    </message>
    <message>
        <source>Régler le BPM</source>
        <translation>BPM einstellen</translation>
    </message>
    <message>
        <source>Scène précédente</source>
        <translation>Vorherige Szene</translation>
    </message>
    <message>
        <source>Scène suivante</source>
        <translation>Nächste Szene</translation>
    </message>
    <message>
        <source>Stop (coupe tout immédiatement)</source>
        <translation>Stop (bricht alles sofort ab)</translation>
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
        <translation>Nummerierte Cue stoppen</translation>
    </message>
    <message>
        <source>Stop média</source>
        <translation>Medien-Stopp</translation>
    </message>
    <message>
        <source>Submaster - Flash (0=relâche, 255=flash)</source>
        <translation>Submaster - Flash (0=loslassen, 255=Flash)</translation>
    </message>
    <message>
        <source>Submaster - Kill all</source>
        <translation>Submaster - Kill all</translation>
    </message>
    <message>
        <source>Submaster - Master général (0–255)</source>
        <translation>Submaster - Gesamtmaster (0–255)</translation>
    </message>
    <message>
        <source>Submaster - Niveau (0–255)</source>
        <translation>Submaster - Pegel (0–255)</translation>
    </message>
    <message>
        <source>Submaster - Sélectionner book (1–63)</source>
        <translation>Submaster - Book auswählen (1–63)</translation>
    </message>
    <message>
        <source>Sélectionner une layer (par index)</source>
        <translation>Layer auswählen (nach Index)</translation>
    </message>
    <message>
        <source>Séquence - Aller au step (index)</source>
        <translation>Sequenz - Zu Step springen (Index)</translation>
    </message>
    <message>
        <source>Séquence - Aller à la cue (ID)</source>
        <translation>Sequenz - Zu Cue springen (ID)</translation>
    </message>
    <message>
        <source>Séquence - Charger cue X2 et GO</source>
        <translation>Sequenz - Cue in X2 laden und GO</translation>
    </message>
    <message>
        <source>Séquence - Crossfade (0–255)</source>
        <translation>Sequenz - Crossfade (0–255)</translation>
    </message>
    <message>
        <source>Séquence - Fader X1 Scene (0–255)</source>
        <translation>Sequenz - Fader X1 Scene (0–255)</translation>
    </message>
    <message>
        <source>Séquence - Fader X2 Prépa (0–255)</source>
        <translation>Sequenz - Fader X2 Prépa (0–255)</translation>
    </message>
    <message>
        <source>Séquence - GO</source>
        <translation>Sequenz - GO</translation>
    </message>
    <message>
        <source>Séquence - GO BACK</source>
        <translation>Sequenz - GO BACK</translation>
    </message>
    <message>
        <source>Séquence - Master de scène (0–255)</source>
        <translation>Sequenz - Bühnenmaster (0–255)</translation>
    </message>
    <message>
        <source>Séquence - Pause / Reprendre</source>
        <translation>Sequenz - Pause / Fortsetzen</translation>
    </message>
    <message>
        <source>Séquence - Step précédent</source>
        <translation>Sequenz - Vorheriger Step</translation>
    </message>
    <message>
        <source>Séquence - Step suivant</source>
        <translation>Sequenz - Nächster Step</translation>
    </message>
    <message>
        <source>Tap tempo</source>
        <translation>Tap Tempo</translation>
    </message>
    <message>
        <source>Transition (type + durée)</source>
        <translation>Übergang (Typ + Dauer)</translation>
    </message>
    <message>
        <source>Type (Fade, Cut, Stinger...)</source>
        <translation>Type (Fade, Cut, Stinger...)</translation>
    </message>
    <message>
        <source>Vider une layer</source>
        <translation>Layer leeren</translation>
    </message>
    <message>
        <source>Volume d&apos;une source</source>
        <translation>Lautstärke einer Quelle</translation>
    </message>
    <message>
        <source>cuelist.cue (ex : 1.5)</source>
        <translation>cuelist.cue (z. B. 1.5)</translation>
    </message>
    <message>
        <source>Démarrage</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>  Nouveau Torvaline</source>
        <translation>  Neues Torvaline</translation>
    </message>
    <message>
        <source>Créer un projet vide</source>
        <translation>Leeres Projekt erstellen</translation>
    </message>
    <message>
        <source>  Ouvrir un projet</source>
        <translation>  Projekt öffnen</translation>
    </message>
    <message>
        <source>Parcourir les fichiers .tvx</source>
        <translation>.tvx-Dateien durchsuchen</translation>
    </message>
    <message>
        <source>Projets récents</source>
        <translation>Zuletzt verwendete Projekte</translation>
    </message>
    <message>
        <source>Aucun projet récent</source>
        <translation>Keine zuletzt verwendeten Projekte</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Mise à jour disponible</source>
        <translation>Update verfügbar</translation>
    </message>
    <message>
        <source>Télécharger</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>Ouvrir un projet Torvaline</source>
        <translation>Torvaline-Projekt öffnen</translation>
    </message>
    <message>
        <source>Torvaline (*.tvx);;Tous les fichiers (*)</source>
        <translation>Torvaline (*.tvx);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Prêt</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Fichier</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Nouveau projet</source>
        <translation>Neues Projekt</translation>
    </message>
    <message>
        <source>Ouvrir...</source>
        <translation>Öffnen...</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Enregistrer sous...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Aide</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>LICENCE</source>
        <translation>LIZENZ</translation>
    </message>
    <message>
        <source>LICENCES TIERCES</source>
        <translation>DRITTANBIETER-LIZENZEN</translation>
    </message>
    <message>
        <source>Voir les journaux</source>
        <translation>Logs anzeigen</translation>
    </message>
    <message>
        <source>À propos de Torvaline</source>
        <translation>Über Torvaline</translation>
    </message>
    <message>
        <source>Placer le playhead</source>
        <translation>Playhead setzen</translation>
    </message>
    <message>
        <source>Verrouiller le déplacement des cues (drag &amp; drop)</source>
        <translation>Verschieben der Cues sperren (Drag &amp; Drop)</translation>
    </message>
    <message>
        <source>Inspector</source>
        <translation>Inspector</translation>
    </message>
    <message>
        <source>Afficher / Masquer l&apos;inspector (Ctrl+I)</source>
        <translation>Inspector ein-/ausblenden (Ctrl+I)</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Préférences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Console de sortie générale (Master + 10 canaux)</source>
        <translation>Haupt-Ausgangspult (Master + 10 Kanäle)</translation>
    </message>
    <message>
        <source>Moniteur de prévisualisation vidéo</source>
        <translation>Video-Vorschaumonitor</translation>
    </message>
    <message>
        <source>Erreur</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir:</source>
        <translation>Öffnen nicht möglich:</translation>
    </message>
    <message>
        <source>Enregistrer sous</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Créer un bundle...</source>
        <translation>Bundle erstellen...</translation>
    </message>
    <message>
        <source>Créer un bundle</source>
        <translation>Bundle erstellen</translation>
    </message>
    <message>
        <source>Nommer le bundle :</source>
        <translation>Bundle benennen:</translation>
    </message>
    <message>
        <source>Nom du dossier :</source>
        <translation>Ordnername:</translation>
    </message>
    <message>
        <source>Nom du fichier .tvx :</source>
        <translation>Name der .tvx-Datei:</translation>
    </message>
    <message>
        <source>Créer</source>
        <translation>Erstellen</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Commandes OSC</source>
        <translation>OSC-Befehle</translation>
    </message>
    <message>
        <source>Envoyer les commandes en UDP à {adresse}.</source>
        <translation>Befehle per UDP an {adresse} senden.</translation>
    </message>
    <message>
        <source>Liste lisible aussi en OSC Query : {url}</source>
        <translation>Liste auch über OSC Query lesbar: {url}</translation>
    </message>
    <message>
        <source>Le serveur OSC entrant est arrêté : l&apos;activer dans Préférences &gt; OSC.</source>
        <translation>Der eingehende OSC-Server ist gestoppt: in Einstellungen &gt; OSC aktivieren.</translation>
    </message>
    <message>
        <source>Il n&apos;écoute que sur cet ordinateur : pour piloter depuis le réseau, choisir une autre interface dans Préférences &gt; OSC.</source>
        <translation>Er lauscht nur auf diesem Rechner: Für die Steuerung aus dem Netzwerk eine andere Schnittstelle in Einstellungen &gt; OSC wählen.</translation>
    </message>
    <message>
        <source>Accepter aussi l&apos;OSC en TCP</source>
        <translation>OSC auch über TCP annehmen</translation>
    </message>
    <message>
        <source>Désactivé par défaut. À activer pour un contrôleur qui n&apos;envoie qu&apos;en TCP : même numéro de port que l&apos;UDP, les deux encadrements TCP (OSC 1.0 et OSC 1.1 SLIP) sont reconnus automatiquement.</source>
        <translation>Standardmäßig deaktiviert. Für einen Controller aktivieren, der nur über TCP sendet: dieselbe Portnummer wie für UDP, beide TCP-Framings (OSC 1.0 und OSC 1.1 SLIP) werden automatisch erkannt.</translation>
    </message>
    <message>
        <source>UDP uniquement</source>
        <translation>Nur UDP</translation>
    </message>
    <message>
        <source>UDP et TCP</source>
        <translation>UDP und TCP</translation>
    </message>
    <message>
        <source>UDP uniquement (TCP indisponible : {raison})</source>
        <translation>Nur UDP (TCP nicht verfügbar: {raison})</translation>
    </message>
    <message>
        <source>Transport : {etat}</source>
        <translation>Transport: {etat}</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Argument</source>
        <translation>Argument</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Exemple</source>
        <translation>Beispiel</translation>
    </message>
    <message>
        <source>numéro de cue</source>
        <translation>Cue-Nummer</translation>
    </message>
    <message>
        <source>aucun</source>
        <translation>keins</translation>
    </message>
    <message>
        <source>Réglages OSC...</source>
        <translation>OSC-Einstellungen...</translation>
    </message>
    <message>
        <source>GO - avancer le playhead</source>
        <translation>GO - Playhead vorrücken</translation>
    </message>
    <message>
        <source>Reprendre la lecture</source>
        <translation>Wiedergabe fortsetzen</translation>
    </message>
    <message>
        <source>Cue suivante (playhead +1)</source>
        <translation>Nächste Cue (Playhead +1)</translation>
    </message>
    <message>
        <source>Cue précédente (playhead -1)</source>
        <translation>Vorherige Cue (Playhead -1)</translation>
    </message>
    <message>
        <source>GO sur la cue numérotée</source>
        <translation>GO auf die nummerierte Cue</translation>
    </message>
    <message>
        <source>Stop la cue numérotée</source>
        <translation>Nummerierte Cue stoppen</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>À propos</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>  Next: -- (fin)</source>
        <translation>  Weiter: -- (Ende)</translation>
    </message>
    <message>
        <source>Aucune cue sélectionnée</source>
        <translation>Keine Cue ausgewählt</translation>
    </message>
    <message>
        <source>Identité</source>
        <translation>Identität</translation>
    </message>
    <message>
        <source>Numéro:</source>
        <translation>Nummer:</translation>
    </message>
    <message>
        <source>Nom:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Notes:</source>
        <translation>Notizen:</translation>
    </message>
    <message>
        <source>Armée</source>
        <translation>Scharf</translation>
    </message>
    <message>
        <source>Marquée</source>
        <translation>Markiert</translation>
    </message>
    <message>
        <source>Timing</source>
        <translation>Timing</translation>
    </message>
    <message>
        <source>Pre-wait:</source>
        <translation>Pre-Wait:</translation>
    </message>
    <message>
        <source>Post-wait:</source>
        <translation>Post-Wait:</translation>
    </message>
    <message>
        <source>Auto-follow (lance la suivante quand celle-ci est terminée)</source>
        <translation>Auto-Follow (startet die nächste, wenn diese beendet ist)</translation>
    </message>
    <message>
        <source>Auto-continue (lance la suivante en même temps)</source>
        <translation>Auto-Continue (startet die nächste gleichzeitig)</translation>
    </message>
    <message>
        <source>Réglages</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Fichier Audio</source>
        <translation>Audiodatei</translation>
    </message>
    <message>
        <source>Fichier:</source>
        <translation>Datei:</translation>
    </message>
    <message>
        <source>Début:</source>
        <translation>Anfang:</translation>
    </message>
    <message>
        <source>Fin:</source>
        <translation>Ende:</translation>
    </message>
    <message>
        <source>(fin du fichier)</source>
        <translation>(Dateiende)</translation>
    </message>
    <message>
        <source>Infini</source>
        <translation>Unendlich</translation>
    </message>
    <message>
        <source>fois</source>
        <translation>Mal</translation>
    </message>
    <message>
        <source>Forme d&apos;onde</source>
        <translation>Wellenform</translation>
    </message>
    <message>
        <source>Fichier Vidéo</source>
        <translation>Videodatei</translation>
    </message>
    <message>
        <source>Géométrie</source>
        <translation>Geometrie</translation>
    </message>
    <message>
        <source>Effets</source>
        <translation>Effekte</translation>
    </message>
    <message>
        <source>Effets audio</source>
        <translation>Audioeffekte</translation>
    </message>
    <message>
        <source>Vitesse:</source>
        <translation>Geschwindigkeit:</translation>
    </message>
    <message>
        <source>Vitesse :</source>
        <translation>Geschwindigkeit:</translation>
    </message>
    <message>
        <source>Vitesse de lecture</source>
        <translation>Wiedergabegeschwindigkeit</translation>
    </message>
    <message>
        <source>Vitesse de lecture (change aussi la hauteur, comme une bande à vitesse variable)</source>
        <translation>Wiedergabegeschwindigkeit (ändert auch die Tonhöhe, wie ein Band mit variabler Geschwindigkeit)</translation>
    </message>
    <message>
        <source>Égaliseur 16 bandes</source>
        <translation>16-Band-Equalizer</translation>
    </message>
    <message>
        <source>Reverb</source>
        <translation>Hall</translation>
    </message>
    <message>
        <source>Délai</source>
        <translation>Delay</translation>
    </message>
    <message>
        <source>Taille :</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <source>Amortissement :</source>
        <translation>Dämpfung:</translation>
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
        <translation>Zeit:</translation>
    </message>
    <message>
        <source>Égaliseur (Graves/Aigus)</source>
        <translation>Equalizer (Bässe/Höhen)</translation>
    </message>
    <message>
        <source>Compresseur / Limiteur</source>
        <translation>Kompressor / Limiter</translation>
    </message>
    <message>
        <source>Graves :</source>
        <translation>Bässe:</translation>
    </message>
    <message>
        <source>Aigus :</source>
        <translation>Höhen:</translation>
    </message>
    <message>
        <source>Seuil :</source>
        <translation>Schwellwert:</translation>
    </message>
    <message>
        <source>Ratio :</source>
        <translation>Ratio:</translation>
    </message>
    <message>
        <source>Gain de sortie :</source>
        <translation>Ausgangsgain:</translation>
    </message>
    <message>
        <source>Activé</source>
        <translation>Aktiviert</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Sättigung</translation>
    </message>
    <message>
        <source>Contraste</source>
        <translation>Kontrast</translation>
    </message>
    <message>
        <source>Luminosité</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>Noir et blanc</source>
        <translation>Schwarzweiß</translation>
    </message>
    <message>
        <source>Sépia</source>
        <translation>Sepia</translation>
    </message>
    <message>
        <source>Saturation :</source>
        <translation>Sättigung:</translation>
    </message>
    <message>
        <source>Contraste :</source>
        <translation>Kontrast:</translation>
    </message>
    <message>
        <source>Luminosité :</source>
        <translation>Helligkeit:</translation>
    </message>
    <message>
        <source>Intensité :</source>
        <translation>Intensität:</translation>
    </message>
    <message>
        <source>Intensité effet :</source>
        <translation>Effektintensität:</translation>
    </message>
    <message>
        <source>Plein écran</source>
        <translation>Vollbild</translation>
    </message>
    <message>
        <source>Opacité:</source>
        <translation>Deckkraft:</translation>
    </message>
    <message>
        <source>Proportions liées</source>
        <translation>Proportionen gekoppelt</translation>
    </message>
    <message>
        <source>Conserver les proportions X/Y</source>
        <translation>X/Y-Proportionen beibehalten</translation>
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
        <translation>Klicken zum Eingeben eines dB-Werts</translation>
    </message>
    <message>
        <source>📋 Coller les réglages console</source>
        <translation>📋 Pult-Einstellungen einfügen</translation>
    </message>
    <message>
        <source>Fichier Image</source>
        <translation>Bilddatei</translation>
    </message>
    <message>
        <source>Durée:</source>
        <translation>Dauer:</translation>
    </message>
    <message>
        <source>(tenu jusqu&apos;à stop)</source>
        <translation>(gehalten bis Stopp)</translation>
    </message>
    <message>
        <source>Contenu du groupe</source>
        <translation>Gruppeninhalt</translation>
    </message>
    <message>
        <source>＋ Ajouter un fichier</source>
        <translation>＋ Datei hinzufügen</translation>
    </message>
    <message>
        <source>− Supprimer</source>
        <translation>− Entfernen</translation>
    </message>
    <message>
        <source>Ajouter des fichiers</source>
        <translation>Dateien hinzufügen</translation>
    </message>
    <message>
        <source>Sortie MIDI</source>
        <translation>MIDI-Ausgang</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Nachrichten</translation>
    </message>
    <message>
        <source>+ Ajouter</source>
        <translation>+ Hinzufügen</translation>
    </message>
    <message>
        <source>- Supprimer</source>
        <translation>- Entfernen</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Typ:</translation>
    </message>
    <message>
        <source>Canal:</source>
        <translation>Kanal:</translation>
    </message>
    <message>
        <source>Patch OSC</source>
        <translation>OSC-Patch</translation>
    </message>
    <message>
        <source>Patch :</source>
        <translation>Patch:</translation>
    </message>
    <message>
        <source>(manuel - host/port direct)</source>
        <translation>(manuell - Host/Port direkt)</translation>
    </message>
    <message>
        <source>Action banque</source>
        <translation>Bank-Aktion</translation>
    </message>
    <message>
        <source>Action :</source>
        <translation>Aktion:</translation>
    </message>
    <message>
        <source>Préférences - Torvaline</source>
        <translation>Einstellungen - Torvaline</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Apparence</source>
        <translation>Darstellung</translation>
    </message>
    <message>
        <source>Thème:</source>
        <translation>Design:</translation>
    </message>
    <message>
        <source>Protection GO (Tremble Time)</source>
        <translation>GO-Schutz (Tremble Time)</translation>
    </message>
    <message>
        <source>Activer le délai minimum entre deux GO</source>
        <translation>Mindestabstand zwischen zwei GOs aktivieren</translation>
    </message>
    <message>
        <source>Délai minimum:</source>
        <translation>Mindestabstand:</translation>
    </message>
    <message>
        <source>Comportement Stop All (Ctrl+H)</source>
        <translation>Verhalten von Stop All (Ctrl+H)</translation>
    </message>
    <message>
        <source>Fondu avant arrêt (fade out)</source>
        <translation>Ausblenden vor dem Stopp (Fade-out)</translation>
    </message>
    <message>
        <source>Durée du fondu :</source>
        <translation>Fade-Dauer:</translation>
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
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Interface:</source>
        <translation>Interface:</translation>
    </message>
    <message>
        <source>Canaux:</source>
        <translation>Kanäle:</translation>
    </message>
    <message>
        <source>Rafraîchir interfaces</source>
        <translation>Interfaces aktualisieren</translation>
    </message>
    <message>
        <source>Canal patch</source>
        <translation>Patch-Kanal</translation>
    </message>
    <message>
        <source>Noms des canaux physiques</source>
        <translation>Namen der physischen Kanäle</translation>
    </message>
    <message>
        <source>Surface multiscreen (s&apos;étend sur plusieurs sorties)</source>
        <translation>Multiscreen-Oberfläche (erstreckt sich über mehrere Ausgänge)</translation>
    </message>
    <message>
        <source>Sorties supplémentaires :</source>
        <translation>Zusätzliche Ausgänge:</translation>
    </message>
    <message>
        <source>Nom de la sortie</source>
        <translation>Name des Ausgangs</translation>
    </message>
    <message>
        <source>Écran physique:</source>
        <translation>Physischer Bildschirm:</translation>
    </message>
    <message>
        <source>Mire:</source>
        <translation>Testbild:</translation>
    </message>
    <message>
        <source>Lancer la mire</source>
        <translation>Testbild starten</translation>
    </message>
    <message>
        <source>Arrêter la mire</source>
        <translation>Testbild stoppen</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>Modus:</translation>
    </message>
    <message>
        <source>Linéaire</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>Activer</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>Réinitialiser blend</source>
        <translation>Blend zurücksetzen</translation>
    </message>
    <message>
        <source>Réinitialiser keystone</source>
        <translation>Keystone zurücksetzen</translation>
    </message>
    <message>
        <source>Raccourcis clavier</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Raccourcis MIDI (MIDI Learn)</source>
        <translation>MIDI-Kürzel (MIDI Learn)</translation>
    </message>
    <message>
        <source>Réinitialiser les défauts</source>
        <translation>Standardwerte wiederherstellen</translation>
    </message>
    <message>
        <source>Console de sortie</source>
        <translation>Ausgangspult</translation>
    </message>
    <message>
        <source>📋 Copier les réglages</source>
        <translation>📋 Einstellungen kopieren</translation>
    </message>
    <message>
        <source>Reset tout à 0 dB</source>
        <translation>Alles auf 0 dB zurücksetzen</translation>
    </message>
    <message>
        <source>Cliquer MIDI sur un fader pour assigner un contrôleur</source>
        <translation>Auf einem Fader auf MIDI klicken, um einen Controller zuzuweisen</translation>
    </message>
    <message>
        <source>Aucun port MIDI disponible</source>
        <translation>Kein MIDI-Port verfügbar</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir les ports MIDI</source>
        <translation>MIDI-Ports können nicht geöffnet werden</translation>
    </message>
    <message>
        <source>  Médias actifs</source>
        <translation>  Aktive Medien</translation>
    </message>
    <message>
        <source>Arrêter ce média</source>
        <translation>Dieses Medium stoppen</translation>
    </message>
    <message>
        <source>  (aucun média en lecture)</source>
        <translation>  (keine Medien in Wiedergabe)</translation>
    </message>
    <message>
        <source>Ajouter Cue</source>
        <translation>Cue hinzufügen</translation>
    </message>
    <message>
        <source>Copier  Ctrl+C</source>
        <translation>Kopieren  Ctrl+C</translation>
    </message>
    <message>
        <source>Coller  Ctrl+V</source>
        <translation>Einfügen  Ctrl+V</translation>
    </message>
    <message>
        <source>Dupliquer</source>
        <translation>Duplizieren</translation>
    </message>
    <message>
        <source>Placer le playhead ici</source>
        <translation>Playhead hierher setzen</translation>
    </message>
    <message>
        <source>Lire depuis le curseur</source>
        <translation>Ab Cursor abspielen</translation>
    </message>
    <message>
        <source>Curseur</source>
        <translation>Cursor</translation>
    </message>
    <message>
        <source>Cliquez dans la règle pour poser un curseur, puis lancez la lecture depuis cet instant</source>
        <translation>In das Lineal klicken, um einen Cursor zu setzen, dann die Wiedergabe ab diesem Zeitpunkt starten</translation>
    </message>
    <message>
        <source>Lance le bloc comme si le temps du curseur s&apos;était écoulé : médias placés au bon endroit, attentes à venir armées, commandes externes déjà passées non renvoyées. Entrée lance, Alt + flèches déplacent le curseur</source>
        <translation>Startet den Block, als wäre die Zeit bis zum Cursor bereits verstrichen: Medien an der richtigen Stelle, anstehende Wartezeiten scharf, bereits vergangene externe Befehle werden nicht erneut gesendet. Enter startet, Alt + Pfeiltasten verschieben den Cursor</translation>
    </message>
    <message>
        <source>Lecture depuis {t}</source>
        <translation>Wiedergabe ab {t}</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>Éditer l&apos;enveloppe de volume : le gain varie dans le temps, directement sur la forme d&apos;onde</source>
        <translation>Lautstärkehüllkurve bearbeiten: Der Pegel ändert sich über die Zeit, direkt auf der Wellenform</translation>
    </message>
    <message>
        <source>Supprimer tous les points de l&apos;enveloppe de volume</source>
        <translation>Alle Punkte der Lautstärkehüllkurve löschen</translation>
    </message>
    <message>
        <source>Supprimer tous les points de l&apos;enveloppe de volume ?</source>
        <translation>Alle Punkte der Lautstärkehüllkurve löschen?</translation>
    </message>
    <message>
        <source>Enveloppe de volume</source>
        <translation>Lautstärkehüllkurve</translation>
    </message>
    <message>
        <source>  Clic = ajouter un point  |  Glisser = déplacer  |  Clic droit ou Suppr = retirer  |  Flèches = clavier</source>
        <translation>  Klick = Punkt hinzufügen  |  Ziehen = verschieben  |  Rechtsklick oder Entf = entfernen  |  Pfeiltasten = Tastatur</translation>
    </message>
    <message>
        <source>silence</source>
        <translation>Stille</translation>
    </message>
    <message>
        <source>Point {i} sur {n} : {t}, {db}</source>
        <translation>Punkt {i} von {n}: {t}, {db}</translation>
    </message>
    <message>
        <source>- Aucune source -</source>
        <translation>- Keine Quelle -</translation>
    </message>
    <message>
        <source>En attente</source>
        <translation>Wartet</translation>
    </message>
    <message>
        <source>Connecté</source>
        <translation>Verbunden</translation>
    </message>
    <message>
        <source>Aucune source sélectionnée</source>
        <translation>Keine Quelle ausgewählt</translation>
    </message>
    <message>
        <source>Sombre</source>
        <translation>Dunkel</translation>
    </message>
    <message>
        <source>Gris</source>
        <translation>Grau</translation>
    </message>
    <message>
        <source>Clair</source>
        <translation>Hell</translation>
    </message>
    <message>
        <source>Appliquer</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>Le thème est appliqué après validation (OK ou Appliquer).</source>
        <translation>Das Design wird nach dem Bestätigen angewendet (OK oder Anwenden).</translation>
    </message>
    <message>
        <source>Aucun fichier</source>
        <translation>Keine Datei</translation>
    </message>
    <message>
        <source>Fichier introuvable sur cette machine</source>
        <translation>Datei auf diesem Rechner nicht gefunden</translation>
    </message>
    <message>
        <source>(surface non locale)</source>
        <translation>(nicht lokale Oberfläche)</translation>
    </message>
    <message>
        <source>Session coworking...</source>
        <translation>Coworking-Session...</translation>
    </message>
    <message>
        <source>Chargement...</source>
        <translation>Wird geladen...</translation>
    </message>
    <message>
        <source>Pas de piste audio dans ce fichier</source>
        <translation>Keine Audiospur in dieser Datei</translation>
    </message>
    <message>
        <source>Flux audio vide</source>
        <translation>Leerer Audiostream</translation>
    </message>
    <message>
        <source>  Glisser marqueurs  |  Molette = zoom  |  Clic-glisser = pan</source>
        <translation>  Marker ziehen  |  Mausrad = Zoom  |  Klicken-Ziehen = Pan</translation>
    </message>
    <message>
        <source>  Glisser marqueurs  |  Molette = zoom  |  Clic-glisser = pan  |  Ascenseur = déplacement</source>
        <translation>  Marker ziehen  |  Mausrad = Zoom  |  Klicken-Ziehen = Pan  |  Scrollbalken = Verschieben</translation>
    </message>
    <message>
        <source>Réduire</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Agrandir / Restaurer</source>
        <translation>Maximieren / Wiederherstellen</translation>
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
        <translation>🎚 Pult</translation>
    </message>
    <message>
        <source>📺 Preview</source>
        <translation>📺 Vorschau</translation>
    </message>
    <message>
        <source>▶  Reprendre</source>
        <translation>▶  Fortsetzen</translation>
    </message>
    <message>
        <source>▶  Reprendre tout</source>
        <translation>▶  Alle fortsetzen</translation>
    </message>
    <message>
        <source>Source :</source>
        <translation>Quelle:</translation>
    </message>
    <message>
        <source>Rafraîchir la liste des sorties</source>
        <translation>Ausgangsliste aktualisieren</translation>
    </message>
    <message>
        <source>Clic+glisser haut/bas  |  Double-clic pour saisir</source>
        <translation>Klicken+Ziehen hoch/runter  |  Doppelklick zum Eingeben</translation>
    </message>
    <message>
        <source>Aucune surface assignée - la cue ne peut pas être lancée</source>
        <translation>Keine Oberfläche zugewiesen - die Cue kann nicht gestartet werden</translation>
    </message>
    <message>
        <source>assigné - la cue ne peut pas être lancée</source>
        <translation>zugewiesen - die Cue kann nicht gestartet werden</translation>
    </message>
    <message>
        <source>Aucun fichier audio assigné - la cue ne peut pas être lancée</source>
        <translation>Keine Audiodatei zugewiesen - die Cue kann nicht gestartet werden</translation>
    </message>
    <message>
        <source>Aucune cue cible - le fade ne peut pas être lancé</source>
        <translation>Keine Ziel-Cue - der Fade kann nicht gestartet werden</translation>
    </message>
    <message>
        <source>✓ Réglages copiés - utiliser &apos;Coller&apos; dans le Mixer Routing d&apos;une cue</source>
        <translation>✓ Einstellungen kopiert - im Mixer Routing einer Cue &apos;Einfügen&apos; verwenden</translation>
    </message>
    <message>
        <source>Clic pour fermer</source>
        <translation>Zum Schließen klicken</translation>
    </message>
    <message>
        <source>Pas de réglages supplémentaires.</source>
        <translation>Keine weiteren Einstellungen.</translation>
    </message>
    <message>
        <source>Cliquer pour saisir une valeur dB
20 = -20dB, +5 = +5dB</source>
        <translation>Klicken zum Eingeben eines dB-Werts
20 = -20dB, +5 = +5dB</translation>
    </message>
    <message>
        <source>Applique master + 10 canaux copiés depuis la console de sortie</source>
        <translation>Wendet Master + 10 Kanäle an, kopiert aus dem Ausgangspult</translation>
    </message>
    <message>
        <source>Grille blanche / fond noir</source>
        <translation>Weißes Gitter / schwarzer Hintergrund</translation>
    </message>
    <message>
        <source>Grille noire / fond blanc</source>
        <translation>Schwarzes Gitter / weißer Hintergrund</translation>
    </message>
    <message>
        <source>Clic-glisser pour déplacer un point  |  vert = déplacé  |  orange = sélectionné</source>
        <translation>Klicken-Ziehen, um einen Punkt zu verschieben  |  grün = verschoben  |  orange = ausgewählt</translation>
    </message>
    <message>
        <source>Sortie vidéo:</source>
        <translation>Videoausgang:</translation>
    </message>
    <message>
        <source>Appliquer résolution de la sortie</source>
        <translation>Auflösung des Ausgangs übernehmen</translation>
    </message>
    <message>
        <source>Calculer dimensions depuis les sorties sélectionnées</source>
        <translation>Abmessungen aus den ausgewählten Ausgängen berechnen</translation>
    </message>
    <message>
        <source>Réinitialiser l&apos;échelle (100% × 100%)</source>
        <translation>Skalierung zurücksetzen (100% × 100%)</translation>
    </message>
    <message>
        <source>Réinitialiser la position (0, 0)</source>
        <translation>Position zurücksetzen (0, 0)</translation>
    </message>
    <message>
        <source>Rotation axe X</source>
        <translation>Rotation X-Achse</translation>
    </message>
    <message>
        <source>Rotation axe Y</source>
        <translation>Rotation Y-Achse</translation>
    </message>
    <message>
        <source>Rotation axe Z</source>
        <translation>Rotation Z-Achse</translation>
    </message>
    <message>
        <source>Réinitialiser les rotations (0°)</source>
        <translation>Rotationen zurücksetzen (0°)</translation>
    </message>
    <message>
        <source>Erreur de sauvegarde</source>
        <translation>Fehler beim Speichern</translation>
    </message>
    <message>
        <source>Zoom arrière (molette aussi)</source>
        <translation>Herauszoomen (auch Mausrad)</translation>
    </message>
    <message>
        <source>Zoom avant (molette aussi)</source>
        <translation>Hineinzoomen (auch Mausrad)</translation>
    </message>
    <message>
        <source>Réinitialiser le zoom</source>
        <translation>Zoom zurücksetzen</translation>
    </message>
    <message>
        <source>Patch non configuré (interface = Aucune)</source>
        <translation>Patch nicht konfiguriert (Interface = Keines)</translation>
    </message>
    <message>
        <source>Langue changée</source>
        <translation>Sprache geändert</translation>
    </message>
    <message>
        <source>La nouvelle langue sera appliquée aux fenêtres déjà ouvertes après un redémarrage de Torvaline.</source>
        <translation>Die neue Sprache wird in bereits geöffneten Fenstern nach einem Neustart von Torvaline angewendet.</translation>
    </message>
    <message>
        <source>Quitter Torvaline</source>
        <translation>Torvaline beenden</translation>
    </message>
    <message>
        <source>Voulez-vous vraiment quitter Torvaline ?</source>
        <translation>Torvaline wirklich beenden?</translation>
    </message>
    <message>
        <source>Oui</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Non</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Aucune</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Rouge</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Jaune</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Vert</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>Bleu</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Violet</source>
        <translation>Violett</translation>
    </message>
    <message>
        <source>Rose</source>
        <translation>Rosa</translation>
    </message>
    <message>
        <source>Marron</source>
        <translation>Braun</translation>
    </message>
    <message>
        <source>Personnalisée…</source>
        <translation>Benutzerdefiniert…</translation>
    </message>
    <message>
        <source>Couleur:</source>
        <translation>Farbe:</translation>
    </message>
    <message>
        <source>Session coworking fermée</source>
        <translation>Coworking-Session beendet</translation>
    </message>
    <message>
        <source>Couleur personnalisée</source>
        <translation>Benutzerdefinierte Farbe</translation>
    </message>
    <message>
        <source>Rendu vidéo</source>
        <translation>Video-Rendering</translation>
    </message>
    <message>
        <source>Accélération GPU (OpenGL)</source>
        <translation>GPU-Beschleunigung (OpenGL)</translation>
    </message>
    <message>
        <source>Décharge la lecture vidéo sur la carte graphique (recommandé pour plusieurs vidéos simultanées et la 4K), géométrie de la surface comprise (warp, keystone, edge blending, forme, masque, vidéo sphérique). Une sortie reste en rendu logiciel si la cue a une rotation, si c&apos;est une cue Texte, si un effet vidéo est actif, ou si le moniteur de prévisualisation est ouvert. L&apos;aperçu de l&apos;inspecteur est toujours en rendu logiciel. Prend effet à la prochaine lecture.</source>
        <translation>Verlagert die Videowiedergabe auf die Grafikkarte (empfohlen für mehrere gleichzeitige Videos und 4K), einschließlich der Geometrie der Oberfläche (Warp, Keystone, Edge Blending, Form, Maske, sphärisches Video). Ein Ausgang bleibt beim Software-Rendering, wenn die Cue eine Rotation hat, wenn es eine Text-Cue ist, wenn ein Videoeffekt aktiv ist oder wenn der Vorschaumonitor geöffnet ist. Die Vorschau im Inspector wird immer per Software gerendert. Wirksam ab der nächsten Wiedergabe.</translation>
    </message>
    <message>
        <source>accélération GPU désactivée</source>
        <translation>GPU-Beschleunigung deaktiviert</translation>
    </message>
    <message>
        <source>forcé par la variable TVX_RENDU_LOGICIEL=1</source>
        <translation>erzwungen durch die Variable TVX_RENDU_LOGICIEL=1</translation>
    </message>
    <message>
        <source>aperçu de l&apos;inspecteur</source>
        <translation>Vorschau im Inspector</translation>
    </message>
    <message>
        <source>moniteur de prévisualisation ouvert</source>
        <translation>Vorschaumonitor geöffnet</translation>
    </message>
    <message>
        <source>rotation sur la cue</source>
        <translation>Rotation auf der Cue</translation>
    </message>
    <message>
        <source>cue Texte</source>
        <translation>Text-Cue</translation>
    </message>
    <message>
        <source>réglages de surface illisibles</source>
        <translation>Oberflächeneinstellungen nicht lesbar</translation>
    </message>
    <message>
        <source>effet vidéo actif</source>
        <translation>Videoeffekt aktiv</translation>
    </message>
    <message>
        <source>OpenGL indisponible, détail dans le journal</source>
        <translation>OpenGL nicht verfügbar, Details im Log</translation>
    </message>
    <message>
        <source>OpenGL sur le processeur (sans carte graphique), rendu logiciel plus rapide</source>
        <translation>OpenGL auf dem Prozessor (keine Grafikkarte), Software-Rendering ist schneller</translation>
    </message>
    <message>
        <source>Dernière sortie vidéo : aucune depuis le démarrage</source>
        <translation>Letzte Videoausgabe: keine seit dem Start</translation>
    </message>
    <message>
        <source>Dernière sortie vidéo : rendu GPU</source>
        <translation>Letzte Videoausgabe: GPU-Rendering</translation>
    </message>
    <message>
        <source>Dernière sortie vidéo : rendu logiciel</source>
        <translation>Letzte Videoausgabe: Software-Rendering</translation>
    </message>
    <message>
        <source>Arc-en-ciel</source>
        <translation>Regenbogen</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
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
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Post</source>
        <translation>Post</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
    <message>
        <source>Cible</source>
        <translation>Ziel</translation>
    </message>
    <message>
        <source>  Next:</source>
        <translation>  Weiter:</translation>
    </message>
    <message>
        <source>Un problème avec Torvaline ? Générez un fichier de diagnostic à joindre à votre message pour support@torvaline.org, ou consultez l&apos;aide en ligne.</source>
        <translation>Ein Problem mit Torvaline? Erstellen Sie eine Diagnosedatei und fügen Sie sie Ihrer Nachricht an support@torvaline.org bei, oder lesen Sie die Online-Hilfe.</translation>
    </message>
    <message>
        <source>Générer un fichier de diagnostic...</source>
        <translation>Diagnosedatei erstellen...</translation>
    </message>
    <message>
        <source>Aide en ligne</source>
        <translation>Online-Hilfe</translation>
    </message>
    <message>
        <source>Fichier créé</source>
        <translation>Datei erstellt</translation>
    </message>
    <message>
        <source>Fichier créé sur le Bureau :
{name}

Envoyez-le en pièce jointe à support@torvaline.org en décrivant le problème rencontré.</source>
        <translation>Datei auf dem Desktop erstellt:
{name}

Senden Sie sie als Anhang an support@torvaline.org und beschreiben Sie das aufgetretene Problem.</translation>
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
        <translation>(leer, wenn keine Authentifizierung)</translation>
    </message>
    <message>
        <source>Mot de passe :</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>Interface réseau :</source>
        <translation>Netzwerkschnittstelle:</translation>
    </message>
    <message>
        <source>Commande :</source>
        <translation>Befehl:</translation>
    </message>
    <message>
        <source>Vidéoprojecteur :</source>
        <translation>Projektor:</translation>
    </message>
    <message>
        <source>(aucun)</source>
        <translation>(keiner)</translation>
    </message>
    <message>
        <source>Aucun vidéoprojecteur assigné - la cue ne peut pas être lancée</source>
        <translation>Kein Projektor zugewiesen - die Cue kann nicht gestartet werden</translation>
    </message>
    <message>
        <source>Automatique (défaut)</source>
        <translation>Automatisch (Standard)</translation>
    </message>
    <message>
        <source>Allumer</source>
        <translation>Einschalten</translation>
    </message>
    <message>
        <source>Éteindre</source>
        <translation>Ausschalten</translation>
    </message>
    <message>
        <source>État alimentation</source>
        <translation>Betriebszustand</translation>
    </message>
    <message>
        <source>Entrée RGB 1</source>
        <translation>Eingang RGB 1</translation>
    </message>
    <message>
        <source>Entrée RGB 2</source>
        <translation>Eingang RGB 2</translation>
    </message>
    <message>
        <source>Entrée Vidéo 1</source>
        <translation>Eingang Video 1</translation>
    </message>
    <message>
        <source>Entrée Numérique 1</source>
        <translation>Eingang Digital 1</translation>
    </message>
    <message>
        <source>Entrée Numérique 2</source>
        <translation>Eingang Digital 2</translation>
    </message>
    <message>
        <source>Entrée Réseau</source>
        <translation>Eingang Netzwerk</translation>
    </message>
    <message>
        <source>Masque vidéo ON</source>
        <translation>Video-Mute ON</translation>
    </message>
    <message>
        <source>Masque vidéo OFF</source>
        <translation>Video-Mute OFF</translation>
    </message>
    <message>
        <source>Masque audio ON</source>
        <translation>Audio-Mute ON</translation>
    </message>
    <message>
        <source>Masque audio OFF</source>
        <translation>Audio-Mute OFF</translation>
    </message>
    <message>
        <source>Masque A/V ON</source>
        <translation>A/V-Mute ON</translation>
    </message>
    <message>
        <source>Masque A/V OFF</source>
        <translation>A/V-Mute OFF</translation>
    </message>
    <message>
        <source>Image figée ON</source>
        <translation>Standbild ON</translation>
    </message>
    <message>
        <source>Image figée OFF</source>
        <translation>Standbild OFF</translation>
    </message>
    <message>
        <source>Shutter fermé (image coupée)</source>
        <translation>Shutter geschlossen (Bild aus)</translation>
    </message>
    <message>
        <source>Shutter ouvert (image rétablie)</source>
        <translation>Shutter offen (Bild wieder an)</translation>
    </message>
    <message>
        <source>Produit (facultatif)...</source>
        <translation>Produkt (optional)...</translation>
    </message>
    <message>
        <source>Produit :</source>
        <translation>Produkt:</translation>
    </message>
    <message>
        <source>Action...</source>
        <translation>Aktion...</translation>
    </message>
    <message>
        <source>Déclencher un playback (GO, par numéro utilisateur)</source>
        <translation>Playback auslösen (GO, nach Benutzernummer)</translation>
    </message>
    <message>
        <source>Arrêter un playback (par titanId)</source>
        <translation>Playback stoppen (nach titanId)</translation>
    </message>
    <message>
        <source>Arrêter tous les playbacks</source>
        <translation>Alle Playbacks stoppen</translation>
    </message>
    <message>
        <source>Méthode :</source>
        <translation>Methode:</translation>
    </message>
    <message>
        <source>URL :</source>
        <translation>URL:</translation>
    </message>
    <message>
        <source>Ce n&apos;est pas une adresse réseau : rien ne sera ouvert.</source>
        <translation>Dies ist keine Netzwerkadresse: es wird nichts geöffnet.</translation>
    </message>
    <message>
        <source>Une par ligne : Clé: Valeur
ex. Authorization: Bearer xxxxx</source>
        <translation>Eine pro Zeile: Schlüssel: Wert
z. B. Authorization: Bearer xxxxx</translation>
    </message>
    <message>
        <source>Afficher les valeurs secrètes</source>
        <translation>Geheime Werte anzeigen</translation>
    </message>
    <message>
        <source>Les en-têtes sont enregistrés en clair dans le fichier du spectacle.</source>
        <translation>Header werden im Klartext in der Show-Datei gespeichert.</translation>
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
        <translation>Letzte Antwort:</translation>
    </message>
    <message>
        <source>Cut vers Input 1</source>
        <translation>Cut auf Input 1</translation>
    </message>
    <message>
        <source>Fade vers Input 1 (1s)</source>
        <translation>Fade auf Input 1 (1s)</translation>
    </message>
    <message>
        <source>Changer un texte (titre)</source>
        <translation>Text ändern (Titel)</translation>
    </message>
    <message>
        <source>Allumer (blanc, 100%)</source>
        <translation>Einschalten (weiß, 100%)</translation>
    </message>
    <message>
        <source>Couleur unie (rouge)</source>
        <translation>Einfarbig (rot)</translation>
    </message>
    <message>
        <source>Charger un preset (n°1)</source>
        <translation>Preset laden (Nr. 1)</translation>
    </message>
    <message>
        <source>Appuyer sur un bouton (page/ligne/col)</source>
        <translation>Taste drücken (Seite/Zeile/Spalte)</translation>
    </message>
    <message>
        <source>Maintenir enfoncé (down)</source>
        <translation>Gedrückt halten (down)</translation>
    </message>
    <message>
        <source>Relâcher (up)</source>
        <translation>Loslassen (up)</translation>
    </message>
    <message>
        <source>Allumer une lampe</source>
        <translation>Lampe einschalten</translation>
    </message>
    <message>
        <source>Éteindre une lampe</source>
        <translation>Lampe ausschalten</translation>
    </message>
    <message>
        <source>Couleur (rouge, luminosité max)</source>
        <translation>Farbe (rot, maximale Helligkeit)</translation>
    </message>
    <message>
        <source>Activer une scène de groupe</source>
        <translation>Gruppenszene aktivieren</translation>
    </message>
    <message>
        <source>Allumer (relais 0)</source>
        <translation>Einschalten (Relais 0)</translation>
    </message>
    <message>
        <source>Éteindre (relais 0)</source>
        <translation>Ausschalten (Relais 0)</translation>
    </message>
    <message>
        <source>Allumer avec minuterie (30s)</source>
        <translation>Einschalten mit Timer (30s)</translation>
    </message>
    <message>
        <source>Allumer une entité (light.turn_on)</source>
        <translation>Entität einschalten (light.turn_on)</translation>
    </message>
    <message>
        <source>Éteindre une entité (light.turn_off)</source>
        <translation>Entität ausschalten (light.turn_off)</translation>
    </message>
    <message>
        <source>Déclencher une scène</source>
        <translation>Szene auslösen</translation>
    </message>
    <message>
        <source>Envoyer un message (webhook)</source>
        <translation>Nachricht senden (Webhook)</translation>
    </message>
    <message>
        <source>Déclencher un workflow (webhook)</source>
        <translation>Workflow auslösen (Webhook)</translation>
    </message>
    <message>
        <source>Envoyer une notification</source>
        <translation>Benachrichtigung senden</translation>
    </message>
    <message>
        <source>Envoyer avec titre et priorité haute</source>
        <translation>Mit Titel und hoher Priorität senden</translation>
    </message>
    <message>
        <source>Envoyer une notification simple</source>
        <translation>Einfache Benachrichtigung senden</translation>
    </message>
    <message>
        <source>Envoyer avec titre et priorité</source>
        <translation>Mit Titel und Priorität senden</translation>
    </message>
    <message>
        <source>Serveur MCP (pilotage par IA)</source>
        <translation>MCP-Server (KI-Steuerung)</translation>
    </message>
    <message>
        <source>Activer le serveur</source>
        <translation>Server aktivieren</translation>
    </message>
    <message>
        <source>Port d&apos;écoute:</source>
        <translation>Empfangsport:</translation>
    </message>
    <message>
        <source>Localhost (127.0.0.1)</source>
        <translation>Localhost (127.0.0.1)</translation>
    </message>
    <message>
        <source>Toutes les interfaces (0.0.0.0)</source>
        <translation>Alle Schnittstellen (0.0.0.0)</translation>
    </message>
    <message>
        <source>Copier</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Régénérer</source>
        <translation>Neu erzeugen</translation>
    </message>
    <message>
        <source>Jeton d&apos;accès:</source>
        <translation>Zugriffstoken:</translation>
    </message>
    <message>
        <source>Ce jeton est requis (en-tête Authorization: Bearer ...) même en localhost. Le régénérer révoque immédiatement l&apos;accès de tout client déjà configuré avec l&apos;ancien jeton.</source>
        <translation>Dieses Token ist erforderlich (Header Authorization: Bearer ...), auch bei localhost. Neu erzeugen widerruft sofort den Zugriff aller Clients, die mit dem alten Token konfiguriert sind.</translation>
    </message>
    <message>
        <source>IA / MCP</source>
        <translation>KI / MCP</translation>
    </message>
    <message>
        <source>Session coworking</source>
        <translation>Coworking-Session</translation>
    </message>
    <message>
        <source>Démarrer une session (cette machine = hôte)</source>
        <translation>Session starten (dieser Rechner = Host)</translation>
    </message>
    <message>
        <source>Nom de la session :</source>
        <translation>Session-Name:</translation>
    </message>
    <message>
        <source>Démarrer comme hôte</source>
        <translation>Als Host starten</translation>
    </message>
    <message>
        <source>Rejoindre une session (cette machine = client)</source>
        <translation>Session beitreten (dieser Rechner = Client)</translation>
    </message>
    <message>
        <source>Sessions détectées sur le réseau :</source>
        <translation>Im Netzwerk gefundene Sessions:</translation>
    </message>
    <message>
        <source>Recherche… ou saisissez l&apos;IP manuellement.</source>
        <translation>Suche… oder IP manuell eingeben.</translation>
    </message>
    <message>
        <source>IP :</source>
        <translation>IP:</translation>
    </message>
    <message>
        <source>Rejoindre</source>
        <translation>Beitreten</translation>
    </message>
    <message>
        <source>Une session coworking est déjà active.</source>
        <translation>Eine Coworking-Session ist bereits aktiv.</translation>
    </message>
    <message>
        <source>Fermer la session</source>
        <translation>Session beenden</translation>
    </message>
    <message>
        <source>Général</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Surfaces</source>
        <translation>Oberflächen</translation>
    </message>
    <message>
        <source>Vidéo</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Sortant (Patch)</source>
        <translation>Ausgehend (Patch)</translation>
    </message>
    <message>
        <source>Entrant (Serveur)</source>
        <translation>Eingehend (Server)</translation>
    </message>
    <message>
        <source>Démarrer automatiquement avec Torvaline</source>
        <translation>Automatisch mit Torvaline starten</translation>
    </message>
    <message>
        <source>Sinon, comme le coworking, le serveur reste éteint tant qu&apos;il n&apos;est pas réactivé manuellement ici à chaque session.</source>
        <translation>Andernfalls bleibt der Server, wie beim Coworking, ausgeschaltet, bis er hier in jeder Session manuell wieder aktiviert wird.</translation>
    </message>
    <message>
        <source>Aide : exemples de configuration (Claude, Codex...)</source>
        <translation>Hilfe: Konfigurationsbeispiele (Claude, Codex...)</translation>
    </message>
    <message>
        <source>Configuration client MCP</source>
        <translation>MCP-Client-Konfiguration</translation>
    </message>
    <message>
        <source>Exemples de configuration pour connecter un client MCP (IA) à cette session Torvaline. Remplacez l&apos;URL par l&apos;adresse réseau de cette machine si le client tourne sur un autre poste.</source>
        <translation>Konfigurationsbeispiele, um einen MCP-Client (KI) mit dieser Torvaline-Session zu verbinden. Die URL durch die Netzwerkadresse dieses Rechners ersetzen, wenn der Client auf einem anderen Rechner läuft.</translation>
    </message>
    <message>
        <source>Pause / Resume</source>
        <translation>Pause / Resume</translation>
    </message>
    <message>
        <source>Pause générale</source>
        <translation>Globale Pause</translation>
    </message>
    <message>
        <source>Tester la cue sélectionnée</source>
        <translation>Ausgewählte Cue testen</translation>
    </message>
    <message>
        <source>Annuler la dernière action</source>
        <translation>Letzte Aktion rückgängig machen</translation>
    </message>
    <message>
        <source>Rétablir</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Tout sélectionner</source>
        <translation>Alles auswählen</translation>
    </message>
    <message>
        <source>Ajouter une cue</source>
        <translation>Cue hinzufügen</translation>
    </message>
    <message>
        <source>Afficher la Timeline</source>
        <translation>Timeline anzeigen</translation>
    </message>
    <message>
        <source>Console de mixage</source>
        <translation>Mischpult</translation>
    </message>
    <message>
        <source>Moniteur Preview</source>
        <translation>Vorschaumonitor</translation>
    </message>
    <message>
        <source>Raccourcis et aide</source>
        <translation>Tastenkürzel und Hilfe</translation>
    </message>
    <message>
        <source>Affichage</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>Les raccourcis marchent dans toutes les fenêtres, sauf celle-ci. Une touche tapée dans un champ de saisie reste au champ. Cliquer &apos;MIDI Learn&apos; puis envoyer un message CC ou Note depuis votre contrôleur.</source>
        <translation>Die Tastenkürzel funktionieren in allen Fenstern außer diesem. Eine in ein Eingabefeld getippte Taste bleibt im Feld. &apos;MIDI Learn&apos; klicken, dann eine CC- oder Note-Nachricht vom Controller senden.</translation>
    </message>
    <message>
        <source>Clavier</source>
        <translation>Tastatur</translation>
    </message>
    <message>
        <source>Effacer l&apos;assignation MIDI</source>
        <translation>MIDI-Zuweisung löschen</translation>
    </message>
    <message>
        <source>Raccourci utilisé deux fois, aucune des deux actions ne partira :</source>
        <translation>Tastenkürzel doppelt belegt, keine der beiden Aktionen wird ausgelöst:</translation>
    </message>
    <message>
        <source>Envoyer un message depuis le contrôleur MIDI pour :</source>
        <translation>Eine Nachricht vom MIDI-Controller senden für:</translation>
    </message>
    <message>
        <source>Assigné :</source>
        <translation>Zugewiesen:</translation>
    </message>
    <message>
        <source>Dans la liste des cues</source>
        <translation>In der Cue-Liste</translation>
    </message>
    <message>
        <source>Coller</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Suppr</source>
        <translation>Entf</translation>
    </message>
    <message>
        <source>Déplier / replier tous les groupes</source>
        <translation>Alle Gruppen auf-/zuklappen</translation>
    </message>
    <message>
        <source>Dans la Timeline</source>
        <translation>In der Timeline</translation>
    </message>
    <message>
        <source>Cue voisine</source>
        <translation>Benachbarte Cue</translation>
    </message>
    <message>
        <source>Déplacer la cue</source>
        <translation>Cue verschieben</translation>
    </message>
    <message>
        <source>Maj</source>
        <translation>Shift</translation>
    </message>
    <message>
        <source>Déplacer finement</source>
        <translation>Fein verschieben</translation>
    </message>
    <message>
        <source>Première / dernière cue</source>
        <translation>Erste / letzte Cue</translation>
    </message>
    <message>
        <source>Début</source>
        <translation>Pos1</translation>
    </message>
    <message>
        <source>Fin</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Tout afficher</source>
        <translation>Alles anzeigen</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Aktion</translation>
    </message>
    <message>
        <source>Modifier les raccourcis...</source>
        <translation>Tastenkürzel bearbeiten...</translation>
    </message>
    <message>
        <source>Diagnostic et support...</source>
        <translation>Diagnose und Support...</translation>
    </message>
    <message>
        <source>Effacer</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Seuls les périphériques choisis ici pilotent le logiciel (raccourcis MIDI, console de mixage). Si aucun n&apos;est choisi, tous les périphériques branchés sont écoutés. Un périphérique rebranché, même sur une autre prise, est repris automatiquement.</source>
        <translation>Nur die hier gewählten Geräte steuern die Software (MIDI-Kürzel, Mischpult). Ist keines gewählt, werden alle angeschlossenen Geräte abgehört. Ein wieder angeschlossenes Gerät wird automatisch übernommen, auch an einem anderen Anschluss.</translation>
    </message>
    <message>
        <source>Aucun périphérique MIDI d&apos;entrée n&apos;est ouvert.</source>
        <translation>Kein MIDI-Eingangsgerät geöffnet.</translation>
    </message>
    <message>
        <source>Vérifier le branchement et les périphériques choisis dans l&apos;onglet MIDI.</source>
        <translation>Verbindung und die im Tab MIDI gewählten Geräte prüfen.</translation>
    </message>
    <message>
        <source>Collaborateurs</source>
        <translation>Mitwirkende</translation>
    </message>
    <message>
        <source>Clients connectés à la session. Ajustez le niveau d&apos;accès de chacun ; le changement est immédiat.</source>
        <translation>Mit der Session verbundene Clients. Die Zugriffsrechte jedes Einzelnen anpassen; die Änderung gilt sofort.</translation>
    </message>
    <message>
        <source>Aucun client connecté.</source>
        <translation>Kein Client verbunden.</translation>
    </message>
    <message>
        <source>Routing distant (hôte)</source>
        <translation>Remote-Routing (Host)</translation>
    </message>
    <message>
        <source>Sorties et surfaces vidéo de la machine hôte. Les modifications sont envoyées à l&apos;hôte et s&apos;appliquent pour tout le monde.</source>
        <translation>Ausgänge und Videooberflächen des Host-Rechners. Änderungen werden an den Host gesendet und gelten für alle.</translation>
    </message>
    <message>
        <source>+ Sortie</source>
        <translation>+ Ausgang</translation>
    </message>
    <message>
        <source>Sortie sélectionnée</source>
        <translation>Ausgewählter Ausgang</translation>
    </message>
    <message>
        <source>+ Surface</source>
        <translation>+ Oberfläche</translation>
    </message>
    <message>
        <source>Surface sélectionnée</source>
        <translation>Ausgewählte Oberfläche</translation>
    </message>
    <message>
        <source>0 (4 coins)</source>
        <translation>0 (4 Ecken)</translation>
    </message>
    <message>
        <source>Mire (aide au réglage à distance)</source>
        <translation>Testbild (Hilfe beim Einrichten aus der Ferne)</translation>
    </message>
    <message>
        <source>Sorties audio et patch de la machine hôte. Les modifications sont envoyées à l&apos;hôte et s&apos;appliquent pour tout le monde.</source>
        <translation>Audioausgänge und Patch des Host-Rechners. Änderungen werden an den Host gesendet und gelten für alle.</translation>
    </message>
    <message>
        <source>Nom :</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Interface hôte :</source>
        <translation>Host-Interface:</translation>
    </message>
    <message>
        <source>Canaux :</source>
        <translation>Kanäle:</translation>
    </message>
    <message>
        <source>(Sortie par défaut du système hôte)</source>
        <translation>(Standardausgang des Host-Systems)</translation>
    </message>
    <message>
        <source>Sortie Audio</source>
        <translation>Audioausgang</translation>
    </message>
    <message>
        <source>Patches OSC sortants et serveur entrant de la machine hôte. Les modifications sont envoyées à l&apos;hôte et s&apos;appliquent pour tout le monde.</source>
        <translation>Ausgehende OSC-Patches und eingehender Server des Host-Rechners. Änderungen werden an den Host gesendet und gelten für alle.</translation>
    </message>
    <message>
        <source>Port d&apos;écoute :</source>
        <translation>Empfangsport:</translation>
    </message>
    <message>
        <source>Interface (hôte) :</source>
        <translation>Schnittstelle (Host):</translation>
    </message>
    <message>
        <source>Surface</source>
        <translation>Oberfläche</translation>
    </message>
    <message>
        <source>Sorties (écrans de l&apos;hôte)</source>
        <translation>Ausgänge (Bildschirme des Hosts)</translation>
    </message>
    <message>
        <source>Écran hôte :</source>
        <translation>Host-Bildschirm:</translation>
    </message>
    <message>
        <source>Surfaces de projection</source>
        <translation>Projektionsflächen</translation>
    </message>
    <message>
        <source>Sortie :</source>
        <translation>Ausgang:</translation>
    </message>
    <message>
        <source>Warp de la surface sélectionnée</source>
        <translation>Warp der ausgewählten Oberfläche</translation>
    </message>
    <message>
        <source>Cols:</source>
        <translation>Spalten:</translation>
    </message>
    <message>
        <source>Lignes:</source>
        <translation>Zeilen:</translation>
    </message>
    <message>
        <source>Sorties audio</source>
        <translation>Audioausgänge</translation>
    </message>
    <message>
        <source>Patch (cocher pour router un canal patch vers une sortie audio de l&apos;hôte)</source>
        <translation>Patch (anhaken, um einen Patch-Kanal auf einen Audioausgang des Hosts zu routen)</translation>
    </message>
    <message>
        <source>(Aucune, non assigné)</source>
        <translation>(Keine, nicht zugewiesen)</translation>
    </message>
    <message>
        <source>Écran</source>
        <translation>Bildschirm</translation>
    </message>
    <message>
        <source>Largeur de la sphère dans la surface de projection (100 % = pleine largeur)</source>
        <translation>Breite der Kugel in der Projektionsfläche (100 % = volle Breite)</translation>
    </message>
    <message>
        <source>Hauteur de la sphère dans la surface de projection (100 % = pleine hauteur)</source>
        <translation>Höhe der Kugel in der Projektionsfläche (100 % = volle Höhe)</translation>
    </message>
    <message>
        <source>Décalage horizontal de la sphère (0 = centrée)</source>
        <translation>Horizontaler Versatz der Kugel (0 = zentriert)</translation>
    </message>
    <message>
        <source>Décalage vertical de la sphère (0 = centrée)</source>
        <translation>Vertikaler Versatz der Kugel (0 = zentriert)</translation>
    </message>
    <message>
        <source>Largeur :</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>Hauteur :</source>
        <translation>Höhe:</translation>
    </message>
    <message>
        <source>Décalage X :</source>
        <translation>Versatz X:</translation>
    </message>
    <message>
        <source>Décalage Y :</source>
        <translation>Versatz Y:</translation>
    </message>
    <message>
        <source>Importer une conduite...</source>
        <translation>Ablauf importieren...</translation>
    </message>
    <message>
        <source>L&apos;import d&apos;une conduite n&apos;est pas disponible pendant une session de coworking. Fermez la session, importez, puis relancez-la.</source>
        <translation>Der Import eines Ablaufs ist während einer Coworking-Session nicht verfügbar. Session beenden, importieren und dann neu starten.</translation>
    </message>
    <message>
        <source>Ce fichier n&apos;est pas une conduite QLab 5 lisible.</source>
        <translation>Diese Datei ist kein lesbarer QLab-5-Ablauf.</translation>
    </message>
    <message>
        <source>Médias introuvables :</source>
        <translation>Medien nicht gefunden:</translation>
    </message>
    <message>
        <source>Indiquer le dossier où ils se trouvent ?</source>
        <translation>Den Ordner angeben, in dem sie sich befinden?</translation>
    </message>
    <message>
        <source>Dossier des médias</source>
        <translation>Medienordner</translation>
    </message>
    <message>
        <source>Rapport d&apos;import</source>
        <translation>Importbericht</translation>
    </message>
    <message>
        <source>Importées :</source>
        <translation>Importiert:</translation>
    </message>
    <message>
        <source>Partielles :</source>
        <translation>Teilweise:</translation>
    </message>
    <message>
        <source>Non importées :</source>
        <translation>Nicht importiert:</translation>
    </message>
    <message>
        <source>Une cue sans équivalent est gardée désarmée, avec son numéro et son nom : la conduite garde sa numérotation.</source>
        <translation>Eine Cue ohne Entsprechung bleibt unscharf, mit ihrer Nummer und ihrem Namen: Der Ablauf behält seine Nummerierung.</translation>
    </message>
    <message>
        <source>Détail</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Importée</source>
        <translation>Importiert</translation>
    </message>
    <message>
        <source>Partielle</source>
        <translation>Teilweise</translation>
    </message>
    <message>
        <source>Non importée</source>
        <translation>Nicht importiert</translation>
    </message>
    <message>
        <source>Média introuvable : {chemin}</source>
        <translation>Medium nicht gefunden: {chemin}</translation>
    </message>
    <message>
        <source>Surface de projection à choisir</source>
        <translation>Projektionsfläche muss gewählt werden</translation>
    </message>
    <message>
        <source>Fondu d&apos;entrée ou de sortie de QLab non repris</source>
        <translation>Ein- oder Ausblendung aus QLab nicht übernommen</translation>
    </message>
    <message>
        <source>Destination réseau inconnue</source>
        <translation>Unbekanntes Netzwerkziel</translation>
    </message>
    <message>
        <source>Message OSC vide</source>
        <translation>Leere OSC-Nachricht</translation>
    </message>
    <message>
        <source>Message MIDI repris de QLab (commande {commande}, canal {canal}, {octet1}, {octet2}) : vérifier le type et la sortie MIDI</source>
        <translation>MIDI-Nachricht aus QLab übernommen (Befehl {commande}, Kanal {canal}, {octet1}, {octet2}): Typ und MIDI-Ausgang prüfen</translation>
    </message>
    <message>
        <source>Message MIDI de QLab non pris en charge (type {type}, commande {commande})</source>
        <translation>MIDI-Nachricht aus QLab nicht unterstützt (Typ {type}, Befehl {commande})</translation>
    </message>
    <message>
        <source>Aucun niveau ni opacité à faire varier</source>
        <translation>Kein Pegel und keine Deckkraft zu verändern</translation>
    </message>
    <message>
        <source>Cible introuvable</source>
        <translation>Ziel nicht gefunden</translation>
    </message>
    <message>
        <source>Note de QLab reprise en séparateur</source>
        <translation>QLab-Notiz als Trenner übernommen</translation>
    </message>
    <message>
        <source>Cue QLab « {type} » sans équivalent dans Torvaline</source>
        <translation>QLab-Cue „{type}“ ohne Entsprechung in Torvaline</translation>
    </message>
    <message>
        <source>Groupe déplié : ses cues prennent sa place, un GO chacune</source>
        <translation>Gruppe aufgelöst: Ihre Cues nehmen ihren Platz ein, je ein GO</translation>
    </message>
    <message>
        <source>Mode de groupe QLab {mode} repris en lecture enchaînée : à vérifier</source>
        <translation>QLab-Gruppenmodus {mode} als verkettete Wiedergabe übernommen: bitte prüfen</translation>
    </message>
    <message>
        <source>Aucun hôte assigné - la cue ne peut pas être lancée</source>
        <translation>Kein Host zugewiesen - die Cue kann nicht gestartet werden</translation>
    </message>
    <message>
        <source>Protocole :</source>
        <translation>Protokoll:</translation>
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
        <translation>Hexadezimal</translation>
    </message>
    <message>
        <source>Format du message</source>
        <translation>Nachrichtenformat</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Nachricht</translation>
    </message>
    <message>
        <source>Message :</source>
        <translation>Nachricht:</translation>
    </message>
    <message>
        <source>Aucune (message seul)</source>
        <translation>Keins (nur Nachricht)</translation>
    </message>
    <message>
        <source>Fin de ligne ajoutée</source>
        <translation>Zeilenende angehängt</translation>
    </message>
    <message>
        <source>Fin de ligne :</source>
        <translation>Zeilenende:</translation>
    </message>
    <message>
        <source>Délai de connexion</source>
        <translation>Verbindungs-Timeout</translation>
    </message>
    <message>
        <source>Délai de connexion :</source>
        <translation>Verbindungs-Timeout:</translation>
    </message>
    <message>
        <source>Dernier envoi :</source>
        <translation>Letzter Versand:</translation>
    </message>
    <message>
        <source>Message refusé : plus de {max} octets</source>
        <translation>Nachricht abgelehnt: mehr als {max} Bytes</translation>
    </message>
    <message>
        <source>Message refusé : hexadécimal invalide (chiffres 0-9 et A-F, par paires, espaces permis)</source>
        <translation>Nachricht abgelehnt: ungültiges Hexadezimal (Ziffern 0-9 und A-F, paarweise, Leerzeichen erlaubt)</translation>
    </message>
    <message>
        <source>Message refusé</source>
        <translation>Nachricht abgelehnt</translation>
    </message>
    <message>
        <source>Aucun serveur MQTT assigné - la cue ne peut pas être lancée</source>
        <translation>Kein MQTT-Server zugewiesen - die Cue kann nicht gestartet werden</translation>
    </message>
    <message>
        <source>Serveur MQTT</source>
        <translation>MQTT-Server</translation>
    </message>
    <message>
        <source>Serveur MQTT :</source>
        <translation>MQTT-Server:</translation>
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
        <translation>0: höchstens einmal</translation>
    </message>
    <message>
        <source>1 : au moins une fois (accusé de réception)</source>
        <translation>1: mindestens einmal (Empfangsbestätigung)</translation>
    </message>
    <message>
        <source>Conserver sur le serveur (retain)</source>
        <translation>Auf dem Server behalten (Retain)</translation>
    </message>
    <message>
        <source>Sujet refusé : ni + ni # dans un sujet de publication</source>
        <translation>Topic abgelehnt: weder + noch # in einem Publish-Topic</translation>
    </message>
    <message>
        <source>Sujet refusé : caractère nul</source>
        <translation>Topic abgelehnt: Nullzeichen</translation>
    </message>
    <message>
        <source>Sujet refusé : plus de {max} octets</source>
        <translation>Topic abgelehnt: mehr als {max} Bytes</translation>
    </message>
    <message>
        <source>Serveurs MQTT (brokers). Une cue MQTT choisit l&apos;un d&apos;entre eux et publie un message sur un sujet. Identifiant et mot de passe restent sur ce poste.</source>
        <translation>MQTT-Server (Broker). Eine MQTT-Cue wählt einen davon und veröffentlicht eine Nachricht zu einem Topic. Benutzername und Passwort bleiben auf diesem Rechner.</translation>
    </message>
    <message>
        <source>Modifications non enregistrées</source>
        <translation>Ungespeicherte Änderungen</translation>
    </message>
    <message>
        <source>Le projet contient des modifications non enregistrées. Les enregistrer avant de fermer ?</source>
        <translation>Das Projekt hat ungespeicherte Änderungen. Vor dem Schließen speichern?</translation>
    </message>
    <message>
        <source>Ne pas enregistrer</source>
        <translation>Nicht speichern</translation>
    </message>
    <message>
        <source>Ce dossier existe déjà et n&apos;est pas vide : les fichiers de même nom y seront remplacés. Continuer ?</source>
        <translation>Dieser Ordner existiert bereits und ist nicht leer: Dateien mit gleichem Namen werden ersetzt. Fortfahren?</translation>
    </message>
    <message>
        <source>Sortie « {output} » ({device}) perdue : son coupé jusqu&apos;à son retour</source>
        <translation>Ausgang „{output}“ ({device}) ausgefallen: kein Ton, bis er zurück ist</translation>
    </message>
    <message>
        <source>Sortie ({device}) perdue : son coupé jusqu&apos;à son retour</source>
        <translation>Ausgang ({device}) ausgefallen: kein Ton, bis er zurück ist</translation>
    </message>
    <message>
        <source>Sortie « {output} » ({device}) : ouverture impossible</source>
        <translation>Ausgang „{output}“ ({device}): lässt sich nicht öffnen</translation>
    </message>
    <message>
        <source>Sortie ({device}) : ouverture impossible</source>
        <translation>Ausgang ({device}): lässt sich nicht öffnen</translation>
    </message>
    <message>
        <source>Sortie « {output} » de retour</source>
        <translation>Ausgang „{output}“ wieder da</translation>
    </message>
    <message>
        <source>Sortie ({device}) de retour</source>
        <translation>Ausgang ({device}) wieder da</translation>
    </message>
    <message>
        <source>Alerte des sorties audio</source>
        <translation>Warnung zu Audioausgängen</translation>
    </message>
    <message>
        <source>Le projet contient des modifications non enregistrées. Les enregistrer avant d&apos;ouvrir un autre projet ?</source>
        <translation>Das Projekt hat ungespeicherte Änderungen. Vor dem Öffnen eines anderen Projekts speichern?</translation>
    </message>
    <message>
        <source>Le projet contient des modifications non enregistrées. Les enregistrer avant de créer un nouveau projet ?</source>
        <translation>Das Projekt hat ungespeicherte Änderungen. Vor dem Anlegen eines neuen Projekts speichern?</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir « {fichier} » :
{raison}</source>
        <translation>„{fichier}“ kann nicht geöffnet werden:
{raison}</translation>
    </message>
    <message>
        <source>Impossible d&apos;enregistrer « {fichier} » :
{raison}</source>
        <translation>„{fichier}“ kann nicht gespeichert werden:
{raison}</translation>
    </message>
    <message>
        <source>Sauvegarde automatique de {nom} impossible : {erreur}</source>
        <translation>Automatisches Speichern von {nom} fehlgeschlagen: {erreur}</translation>
    </message>
    <message>
        <source>Lecture du fichier impossible : {erreur}</source>
        <translation>Die Datei kann nicht gelesen werden: {erreur}</translation>
    </message>
    <message>
        <source>Création d&apos;un fichier dans le dossier impossible : {erreur}</source>
        <translation>In dem Ordner kann keine Datei angelegt werden: {erreur}</translation>
    </message>
    <message>
        <source>Écriture du fichier impossible : {erreur}</source>
        <translation>Die Datei kann nicht geschrieben werden: {erreur}</translation>
    </message>
    <message>
        <source>Remplacement de l&apos;ancien fichier impossible : {erreur}</source>
        <translation>Die alte Datei kann nicht ersetzt werden: {erreur}</translation>
    </message>
    <message>
        <source>Ce n&apos;est pas un fichier ordinaire</source>
        <translation>Dies ist keine normale Datei</translation>
    </message>
    <message>
        <source>Le fichier est trop grand</source>
        <translation>Die Datei ist zu groß</translation>
    </message>
    <message>
        <source>Le chemin contient un caractère nul</source>
        <translation>Der Pfad enthält ein Nullzeichen</translation>
    </message>
    <message>
        <source>Le fichier n&apos;est pas un document JSON valide</source>
        <translation>Die Datei ist kein gültiges JSON-Dokument</translation>
    </message>
    <message>
        <source>Ce fichier n&apos;est pas un show Torvaline</source>
        <translation>Diese Datei ist keine Torvaline-Show</translation>
    </message>
    <message>
        <source>Ce show ne contient aucune liste de cues</source>
        <translation>Diese Show enthält keine Cue-Liste</translation>
    </message>
    <message>
        <source>Contenu du show illisible : {detail}</source>
        <translation>Der Inhalt der Show ist nicht lesbar: {detail}</translation>
    </message>
    <message>
        <source>Un texte du show n&apos;est pas de l&apos;UTF-8 valide</source>
        <translation>Ein Text der Show ist kein gültiges UTF-8</translation>
    </message>
    <message>
        <source>Le show ferait {taille} Mo, plus que les {max} Mo qu&apos;un show peut avoir pour se rouvrir : le fichier sur le disque n&apos;a pas été modifié</source>
        <translation>Die Show wäre {taille} MB groß, mehr als die {max} MB, die eine Show haben darf, um wieder geöffnet zu werden: Die Datei auf dem Datenträger wurde nicht verändert</translation>
    </message>
    <message>
        <source>Le show contient {nombre} valeurs, plus que les {max} qu&apos;un show peut contenir pour se rouvrir : le fichier sur le disque n&apos;a pas été modifié</source>
        <translation>Die Show enthält {nombre} Werte, mehr als die {max}, die eine Show enthalten darf, um wieder geöffnet zu werden: Die Datei auf dem Datenträger wurde nicht verändert</translation>
    </message>
    <message>
        <source>Le show contient {nombre} cues, plus que les {max} qu&apos;un show peut contenir pour se rouvrir : le fichier sur le disque n&apos;a pas été modifié</source>
        <translation>Die Show enthält {nombre} Cues, mehr als die {max}, die eine Show enthalten darf, um wieder geöffnet zu werden: Die Datei auf dem Datenträger wurde nicht verändert</translation>
    </message>
    <message>
        <source>fichier ou dossier introuvable</source>
        <translation>Datei oder Ordner nicht gefunden</translation>
    </message>
    <message>
        <source>un élément du chemin n&apos;est pas un dossier</source>
        <translation>ein Teil des Pfads ist kein Ordner</translation>
    </message>
    <message>
        <source>permission refusée</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>c&apos;est un dossier</source>
        <translation>es ist ein Ordner</translation>
    </message>
    <message>
        <source>plus de place sur le disque</source>
        <translation>kein Platz mehr auf dem Datenträger</translation>
    </message>
    <message>
        <source>disque en lecture seule</source>
        <translation>schreibgeschützter Datenträger</translation>
    </message>
    <message>
        <source>erreur d&apos;entrée-sortie du disque</source>
        <translation>Ein-/Ausgabefehler des Datenträgers</translation>
    </message>
    <message>
        <source>fichier occupé par un autre programme</source>
        <translation>Datei wird von einem anderen Programm verwendet</translation>
    </message>
    <message>
        <source>nom de fichier trop long</source>
        <translation>Dateiname zu lang</translation>
    </message>
    <message>
        <source>trop de liens symboliques dans le chemin</source>
        <translation>zu viele symbolische Verknüpfungen im Pfad</translation>
    </message>
    <message>
        <source>trop de fichiers ouverts</source>
        <translation>zu viele geöffnete Dateien</translation>
    </message>
    <message>
        <source>mémoire insuffisante</source>
        <translation>nicht genügend Arbeitsspeicher</translation>
    </message>
    <message>
        <source>erreur du système n° {code}</source>
        <translation>Systemfehler Nr. {code}</translation>
    </message>
    <message>
        <source>Seul un projet qui a déjà un fichier est enregistré automatiquement ; pendant la lecture d&apos;une cue, l&apos;enregistrement attend la fin de la lecture.</source>
        <translation>Nur ein Projekt, das bereits eine Datei hat, wird automatisch gespeichert; während ein Cue läuft, wartet das Speichern auf das Ende der Wiedergabe.</translation>
    </message>
    <message>
        <source>Le fichier ne contient ni mot de passe ni jeton, et seul votre compte peut le lire.</source>
        <translation>Die Datei enthält weder Passwörter noch Token, und nur Ihr Benutzerkonto kann sie lesen.</translation>
    </message>
    <message>
        <source>Les réglages n&apos;ont pas pu être enregistrés : {error}</source>
        <translation>Die Einstellungen konnten nicht gespeichert werden: {error}</translation>
    </message>
    <message>
        <source>Ce fichier change l&apos;accès aux serveurs de cette machine :</source>
        <translation>Diese Datei ändert den Zugang zu den Servern dieses Rechners:</translation>
    </message>
    <message>
        <source>Importer sans changer les serveurs</source>
        <translation>Importieren, ohne die Server zu ändern</translation>
    </message>
    <message>
        <source>Réglages importés.</source>
        <translation>Einstellungen importiert.</translation>
    </message>
    <message>
        <source>Valeurs ignorées (type ou plage incorrects) : {keys}</source>
        <translation>Ignorierte Werte (falscher Typ oder Bereich): {keys}</translation>
    </message>
    <message>
        <source>Fader d&apos;executor avec fondu</source>
        <translation>Executor-Fader mit Überblendung</translation>
    </message>
    <message>
        <source>Executor</source>
        <translation>Executor</translation>
    </message>
    <message>
        <source>Durée fondu (s)</source>
        <translation>Überblendzeit (s)</translation>
    </message>
    <message>
        <source>Aller à (timecode ou secondes)</source>
        <translation>Gehe zu (Timecode oder Sekunden)</translation>
    </message>
    <message>
        <source>Timecode (HH:MM:SS:FF) ou secondes</source>
        <translation>Timecode (HH:MM:SS:FF) oder Sekunden</translation>
    </message>
    <message>
        <source>Scène suivante (liste A)</source>
        <translation>Nächste Szene (Liste A)</translation>
    </message>
    <message>
        <source>Préparer N° de scène (étape 1/2)</source>
        <translation>Szenennummer vorbereiten (Schritt 1/2)</translation>
    </message>
    <message>
        <source>Index de scène dans la Show</source>
        <translation>Szenenindex in der Show</translation>
    </message>
    <message>
        <source>Déclencher GO sur scène préparée (étape 2/2)</source>
        <translation>GO auf vorbereitete Szene auslösen (Schritt 2/2)</translation>
    </message>
    <message>
        <source>{adresse} (indisponible)</source>
        <translation>{adresse} (nicht verfügbar)</translation>
    </message>
    <message>
        <source>Afficher le jeton</source>
        <translation>Token anzeigen</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir la mire : {raison}</source>
        <translation>Das Testbild konnte nicht geöffnet werden: {raison}</translation>
    </message>
    <message>
        <source>Fichier introuvable - la cue ne peut pas être lancée</source>
        <translation>Datei nicht gefunden - die Cue kann nicht gestartet werden</translation>
    </message>
    <message>
        <source>Fichier illisible - la cue ne peut pas être lancée</source>
        <translation>Datei nicht lesbar - die Cue kann nicht gestartet werden</translation>
    </message>
    <message>
        <source>Format de fichier non pris en charge - la cue ne peut pas être lancée</source>
        <translation>Nicht unterstütztes Dateiformat - die Cue kann nicht gestartet werden</translation>
    </message>
    <message>
        <source>Surface « {surface} » : écran {n} non connecté, image envoyée sur l&apos;écran {m}</source>
        <translation>Oberfläche „{surface}“: Bildschirm {n} nicht verbunden, Bild an Bildschirm {m} gesendet</translation>
    </message>
    <message>
        <source>Impossible de lire la vidéo « {fichier} » : {raison}</source>
        <translation>Das Video „{fichier}“ kann nicht abgespielt werden: {raison}</translation>
    </message>
    <message>
        <source>Impossible de lire le flux « {adresse} » : {raison}</source>
        <translation>Der Stream „{adresse}“ kann nicht abgespielt werden: {raison}</translation>
    </message>
    <message>
        <source>aucun fichier</source>
        <translation>keine Datei</translation>
    </message>
    <message>
        <source>aucune fenêtre de sortie</source>
        <translation>kein Ausgabefenster</translation>
    </message>
    <message>
        <source>adresse de flux non réseau</source>
        <translation>keine Netzwerk-Streamadresse</translation>
    </message>
    <message>
        <source>une cue vidéo n&apos;ouvre que des fichiers locaux</source>
        <translation>eine Video-Cue öffnet nur lokale Dateien</translation>
    </message>
    <message>
        <source>média illisible</source>
        <translation>Medium nicht lesbar</translation>
    </message>
    <message>
        <source>Image introuvable : {fichier}</source>
        <translation>Bild nicht gefunden: {fichier}</translation>
    </message>
    <message>
        <source>Image illisible (format inconnu ou fichier endommagé) : {fichier}</source>
        <translation>Bild nicht lesbar (unbekanntes Format oder beschädigte Datei): {fichier}</translation>
    </message>
    <message>
        <source>Image refusée : {fichier} annonce {largeur} x {hauteur} pixels, au-delà de la limite de {limite} mégapixels</source>
        <translation>Bild abgelehnt: {fichier} gibt {largeur} x {hauteur} Pixel an, mehr als die Grenze von {limite} Megapixeln</translation>
    </message>
    <message>
        <source>Image refusée : {fichier} pèse {taille} Mo, trop pour les pixels qu&apos;il annonce</source>
        <translation>Bild abgelehnt: {fichier} ist {taille} MB groß, zu viel für die angegebenen Pixel</translation>
    </message>
    <message>
        <source>Image refusée : trop lourde pour les pixels qu&apos;elle annonce, ou de plus de {limite} mégapixels</source>
        <translation>Bild abgelehnt: zu groß für die angegebenen Pixel oder mehr als {limite} Megapixel</translation>
    </message>
    <message>
        <source>Texte refusé : plus de {octets} octets ou de {lignes} lignes</source>
        <translation>Text abgelehnt: mehr als {octets} Bytes oder {lignes} Zeilen</translation>
    </message>
    <message>
        <source>Lecture de l&apos;image interrompue : {fichier}</source>
        <translation>Lesen des Bildes abgebrochen: {fichier}</translation>
    </message>
    <message>
        <source>ouverture impossible : {raison}</source>
        <translation>kann nicht geöffnet werden: {raison}</translation>
    </message>
    <message>
        <source>le fichier n&apos;est pas une vidéo que le programme sait lire</source>
        <translation>die Datei ist kein Video, das das Programm lesen kann</translation>
    </message>
    <message>
        <source>aucune réponse en {secondes} s</source>
        <translation>keine Antwort innerhalb von {secondes} s</translation>
    </message>
    <message>
        <source>aucune image dans le flux</source>
        <translation>kein Bild im Stream</translation>
    </message>
    <message>
        <source>aucune piste image ni son</source>
        <translation>weder Bild- noch Tonspur</translation>
    </message>
    <message>
        <source>FFmpeg n&apos;a pas de décodeur pour {codec}</source>
        <translation>FFmpeg hat keinen Decoder für {codec}</translation>
    </message>
    <message>
        <source>décodeur {codec} inutilisable : {raison}</source>
        <translation>Decoder {codec} unbrauchbar: {raison}</translation>
    </message>
    <message>
        <source>aucune image reçue depuis {secondes} s</source>
        <translation>seit {secondes} s kein Bild empfangen</translation>
    </message>
    <message>
        <source>lecture interrompue : {raison}</source>
        <translation>Lesen unterbrochen: {raison}</translation>
    </message>
    <message>
        <source>décodage impossible : {raison}</source>
        <translation>Dekodierung nicht möglich: {raison}</translation>
    </message>
    <message>
        <source>image {format} impossible à convertir</source>
        <translation>Bild im Format {format} kann nicht umgewandelt werden</translation>
    </message>
    <message>
        <source>erreur du décodeur : {raison}</source>
        <translation>Decoderfehler: {raison}</translation>
    </message>
    <message>
        <source>erreur inconnue du décodeur</source>
        <translation>unbekannter Decoderfehler</translation>
    </message>
    <message>
        <source>adresse non prise en charge ({schema})</source>
        <translation>nicht unterstützte Adresse ({schema})</translation>
    </message>
    <message>
        <source>Adresse d&apos;écoute :</source>
        <translation>Empfangsadresse:</translation>
    </message>
    <message>
        <source>Code de session :</source>
        <translation>Sitzungscode:</translation>
    </message>
    <message>
        <source>Session hébergée : donnez ce code aux collaborateurs.</source>
        <translation>Gehostete Sitzung: Geben Sie diesen Code an die Mitwirkenden weiter.</translation>
    </message>
    <message>
        <source>Nouveau code</source>
        <translation>Neuer Code</translation>
    </message>
    <message>
        <source>Les machines déjà admises gardent leur accès ; seules les prochaines connexions demandent le nouveau code.</source>
        <translation>Bereits zugelassene Rechner behalten ihren Zugang; nur neue Verbindungen benötigen den neuen Code.</translation>
    </message>
    <message>
        <source>Empreinte de cet hôte : {empreinte}</source>
        <translation>Fingerabdruck dieses Hosts: {empreinte}</translation>
    </message>
    <message>
        <source>Connecté à {hote}</source>
        <translation>Verbunden mit {hote}</translation>
    </message>
    <message>
        <source>Empreinte de l&apos;hôte : {empreinte}</source>
        <translation>Fingerabdruck des Hosts: {empreinte}</translation>
    </message>
    <message>
        <source>Empreinte de l&apos;hôte : en attente de la connexion…</source>
        <translation>Fingerabdruck des Hosts: Warten auf die Verbindung…</translation>
    </message>
    <message>
        <source>Révoquer</source>
        <translation>Widerrufen</translation>
    </message>
    <message>
        <source>Retire l&apos;accès de cette machine et ferme ses connexions ; elle devra de nouveau saisir le code de session.</source>
        <translation>Entzieht diesem Rechner den Zugang und schließt seine Verbindungen; er muss den Sitzungscode erneut eingeben.</translation>
    </message>
    <message>
        <source>Donne le contrôle complet du spectacle et des appareils de cette machine.</source>
        <translation>Gibt diesem Rechner die volle Kontrolle über die Show und die Geräte.</translation>
    </message>
    <message>
        <source>Lecture seule : votre niveau d&apos;accès ne permet pas de modifier le routage de l&apos;hôte.</source>
        <translation>Nur Lesen: Ihre Zugriffsstufe erlaubt keine Änderung des Routings des Hosts.</translation>
    </message>
    <message>
        <source>(inconnu : %1)</source>
        <translation>(unbekannt: %1)</translation>
    </message>
    <message>
        <source>Supprimer la sortie « %1 » de la machine hôte ?</source>
        <translation>Ausgang „%1“ vom Host-Rechner entfernen?</translation>
    </message>
    <message>
        <source>Surfaces placées sur cette sortie : %1</source>
        <translation>Flächen auf diesem Ausgang: %1</translation>
    </message>
    <message>
        <source>Supprimer la sortie</source>
        <translation>Ausgang entfernen</translation>
    </message>
    <message>
        <source>Supprimer la surface</source>
        <translation>Fläche entfernen</translation>
    </message>
    <message>
        <source>Supprimer la surface « %1 » de la machine hôte ?</source>
        <translation>Fläche „%1“ vom Host-Rechner entfernen?</translation>
    </message>
    <message>
        <source>Supprimer la sortie audio</source>
        <translation>Audioausgang entfernen</translation>
    </message>
    <message>
        <source>Supprimer la sortie audio « %1 » de la machine hôte ? Le patch ne l&apos;utilisera plus.</source>
        <translation>Audioausgang „%1“ vom Host-Rechner entfernen? Das Patch verwendet ihn dann nicht mehr.</translation>
    </message>
    <message>
        <source>Saisir une nouvelle valeur pour remplacer celle de l&apos;hôte. Elle est envoyée chiffrée à l&apos;hôte et n&apos;est pas conservée sur cette machine. Laissé vide, la valeur de l&apos;hôte est conservée. Elle ne s&apos;efface que sur la machine hôte.</source>
        <translation>Neuen Wert eingeben, um den des Hosts zu ersetzen. Er wird verschlüsselt an den Host gesendet und auf diesem Rechner nicht gespeichert. Leer gelassen, bleibt der Wert des Hosts erhalten. Er lässt sich nur auf dem Host-Rechner löschen.</translation>
    </message>
    <message>
        <source>Port invalide : un nombre entier de 1 à 65535. Rien n&apos;a été envoyé.</source>
        <translation>Ungültiger Port: eine ganze Zahl von 1 bis 65535. Es wurde nichts gesendet.</translation>
    </message>
    <message>
        <source>Autoriser l&apos;assistant à piloter la lecture (GO, stop, pause)</source>
        <translation>Dem Assistenten erlauben, die Wiedergabe zu steuern (GO, Stopp, Pause)</translation>
    </message>
    <message>
        <source>Sans cette case, l&apos;assistant peut lire et modifier la conduite mais ne peut rien lancer ni arrêter sur scène.</source>
        <translation>Ohne dieses Kästchen kann der Assistent den Ablauf lesen und ändern, aber auf der Bühne nichts starten oder stoppen.</translation>
    </message>
    <message>
        <source>Assistant : {outil} {cue}</source>
        <translation>Assistent: {outil} {cue}</translation>
    </message>
    <message>
        <source>Média trouvé sous un nom qui ne diffère que par la casse : {chemin}</source>
        <translation>Medium unter einem Namen gefunden, der sich nur in der Groß- und Kleinschreibung unterscheidet: {chemin}</translation>
    </message>
    <message>
        <source>Nombre de lectures QLab {nombre} ramené à {limite}</source>
        <translation>QLab-Wiedergabeanzahl {nombre} auf {limite} begrenzt</translation>
    </message>
    <message>
        <source>⏳</source>
        <translation>⏳</translation>
    </message>
    <message>
        <source>Aperçu seul (rien sur les écrans)</source>
        <translation>Nur Vorschau (nichts auf den Bildschirmen)</translation>
    </message>
    <message>
        <source>Les cues lancées ensuite ne s&apos;affichent que dans ce moniteur, pas sur les écrans (répétition)</source>
        <translation>Ab jetzt gestartete Cues erscheinen nur in diesem Monitor, nicht auf den Bildschirmen (Probe)</translation>
    </message>
    <message>
        <source>⚠ Surface de taille nulle</source>
        <translation>⚠ Fläche der Größe null</translation>
    </message>
    <message>
        <source>⚠ Fenêtres impossibles à composer : {n}</source>
        <translation>⚠ Nicht zusammensetzbare Fenster: {n}</translation>
    </message>
    <message>
        <source>⚠ Source absente des réglages</source>
        <translation>⚠ Quelle nicht mehr in den Einstellungen</translation>
    </message>
    <message>
        <source>Valeur MIDI de QLab {valeur} ramenée à {limite}</source>
        <translation>QLab-MIDI-Wert {valeur} auf {limite} gebracht</translation>
    </message>
    <message>
        <source>... et {n} autres</source>
        <translation>... und {n} weitere</translation>
    </message>
    <message>
        <source>Torvaline peut envoyer une fois par jour des statistiques d&apos;usage anonymes : version, système, langue et familles de fonctions utilisées, sans nom ni contenu de spectacle. Les autoriser ?</source>
        <translation>Torvaline kann einmal täglich anonyme Nutzungsstatistiken senden: Version, System, Sprache und die verwendeten Funktionsfamilien, ohne Namen oder Inhalt der Show. Erlauben?</translation>
    </message>
    <message>
        <source>Voir le contenu</source>
        <translation>Inhalt anzeigen</translation>
    </message>
    <message>
        <source>Contenu des statistiques d&apos;usage</source>
        <translation>Inhalt der Nutzungsstatistik</translation>
    </message>
    <message>
        <source>Modification refusée : liaison avec l&apos;hôte coupée</source>
        <translation>Änderung abgelehnt: Verbindung zum Host unterbrochen</translation>
    </message>
    <message>
        <source>Commande refusée : liaison avec l&apos;hôte coupée</source>
        <translation>Befehl abgelehnt: Verbindung zum Host unterbrochen</translation>
    </message>
    <message>
        <source>Modification refusée : accès {niveau}</source>
        <translation>Änderung abgelehnt: Zugriff {niveau}</translation>
    </message>
    <message>
        <source>Commande refusée : accès {niveau}</source>
        <translation>Befehl abgelehnt: Zugriff {niveau}</translation>
    </message>
    <message>
        <source>Ajout refusé : des groupes seraient imbriqués sur plus de {max} niveaux</source>
        <translation>Nicht hinzugefügt: Gruppen wären tiefer als {max} Ebenen verschachtelt</translation>
    </message>
    <message>
        <source>Ajout refusé : le show passerait les {max} cues qu&apos;il peut contenir</source>
        <translation>Nicht hinzugefügt: Die Show überschritte die {max} Cues, die sie fassen kann</translation>
    </message>
    <message>
        <source>Plafond de {limite} cues du show atteint : cette cue et toutes les suivantes ne sont pas reprises</source>
        <translation>Obergrenze der Show von {limite} Cues erreicht: Diese Cue und alle folgenden werden nicht übernommen</translation>
    </message>
    <message>
        <source>Groupes imbriqués sur plus de {limite} niveaux : les cues de ce groupe ne sont pas reprises</source>
        <translation>Gruppen über mehr als {limite} Ebenen verschachtelt: Die Cues dieser Gruppe werden nicht übernommen</translation>
    </message>
    <message>
        <source>Nom de plus de {limite} caractères, coupé</source>
        <translation>Name länger als {limite} Zeichen, gekürzt</translation>
    </message>
    <message>
        <source>Numéro de plus de {limite} caractères, coupé</source>
        <translation>Nummer länger als {limite} Zeichen, gekürzt</translation>
    </message>
    <message>
        <source>Notes de plus de {limite} caractères, coupées</source>
        <translation>Notizen länger als {limite} Zeichen, gekürzt</translation>
    </message>
    <message>
        <source>Géométrie vidéo de QLab non reprise : {champs}</source>
        <translation>QLab-Videogeometrie nicht übernommen: {champs}</translation>
    </message>
    <message>
        <source>Les cues qu&apos;elle contient ne sont pas reprises</source>
        <translation>Die darin enthaltenen Cues werden nicht übernommen</translation>
    </message>
    <message>
        <source>Erreur inconnue.</source>
        <translation>Unbekannter Fehler.</translation>
    </message>
    <message>
        <source>La conduite n&apos;a pas pu être convertie.</source>
        <translation>Der Ablauf konnte nicht umgewandelt werden.</translation>
    </message>
    <message>
        <source>« {name} » ({machine}, adresse {address}) souhaite rejoindre la session.
Quel niveau d&apos;accès lui accorder ?</source>
        <translation>„{name}“ ({machine}, Adresse {address}) möchte der Session beitreten.
Welche Zugriffsrechte sollen gewährt werden?</translation>
    </message>
    <message>
        <source>Machines appairées avec cet hôte, connectées ou non. Ajustez le niveau d&apos;accès de chacune ; le changement est immédiat.</source>
        <translation>Mit diesem Host gekoppelte Rechner, verbunden oder nicht. Die Zugriffsrechte jedes Rechners anpassen; die Änderung gilt sofort.</translation>
    </message>
    <message>
        <source>Aucune machine appairée.</source>
        <translation>Kein gekoppelter Rechner.</translation>
    </message>
    <message>
        <source>Connectée</source>
        <translation>Verbunden</translation>
    </message>
    <message>
        <source>Hors ligne, dernier contact le {date}</source>
        <translation>Offline, zuletzt gesehen am {date}</translation>
    </message>
    <message>
        <source>Hors ligne, dernier contact inconnu</source>
        <translation>Offline, zuletzt gesehen unbekannt</translation>
    </message>
    <message>
        <source>Coworking : l&apos;hôte refuse pour l&apos;instant les appairages depuis cette adresse (trop de codes faux) ; nouvel essai automatique</source>
        <translation>Coworking: Der Host lehnt Kopplungen von dieser Adresse vorerst ab (zu viele falsche Codes); neuer Versuch automatisch</translation>
    </message>
    <message>
        <source>Cocher cette case donne votre accord à l&apos;envoi ; la décocher le retire.</source>
        <translation>Wenn Sie dieses Kästchen ankreuzen, stimmen Sie dem Senden zu; wenn Sie es abwählen, widerrufen Sie die Zustimmung.</translation>
    </message>
    <message>
        <source>Comportement Stop All</source>
        <translation>Verhalten von Stop All</translation>
    </message>
    <message>
        <source>Afficher / Masquer l&apos;inspector</source>
        <translation>Inspector ein-/ausblenden</translation>
    </message>
    <message>
        <source>Le système n&apos;a pas pu ouvrir le dossier des journaux. Il se trouve ici :</source>
        <translation>Das System konnte den Protokollordner nicht öffnen. Er befindet sich hier:</translation>
    </message>
    <message>
        <source>Fichier créé sur le Bureau :
{name}

Envoyez-le en pièce jointe à {adresse} en décrivant le problème rencontré.</source>
        <translation>Datei auf dem Schreibtisch erstellt:
{name}

Senden Sie sie als Anhang an {adresse} und beschreiben Sie das aufgetretene Problem.</translation>
    </message>
    <message>
        <source>Fichier créé sur le Bureau :
{name}

Joignez-le à votre demande d&apos;aide en décrivant le problème rencontré.</source>
        <translation>Datei auf dem Schreibtisch erstellt:
{name}

Fügen Sie sie Ihrer Hilfeanfrage bei und beschreiben Sie das aufgetretene Problem.</translation>
    </message>
    <message>
        <source>Cue {type}</source>
        <translation>{type}-Cue</translation>
    </message>
    <message>
        <source>Flux</source>
        <translation>Stream</translation>
    </message>
    <message>
        <source>Fondu</source>
        <translation>Blende</translation>
    </message>
    <message>
        <source>Attente</source>
        <translation>Warten</translation>
    </message>
    <message>
        <source>Aller à</source>
        <translation>Gehe zu</translation>
    </message>
    <message>
        <source>Séparateur</source>
        <translation>Trenner</translation>
    </message>
    <message>
        <source>Enregistré : {chemin}</source>
        <translation>Gespeichert: {chemin}</translation>
    </message>
    <message>
        <source>Coworking : {action} indisponible en mode client</source>
        <translation>Coworking: {action} im Client-Modus nicht verfügbar</translation>
    </message>
    <message>
        <source>nouveau projet</source>
        <translation>neues Projekt</translation>
    </message>
    <message>
        <source>ouvrir un projet</source>
        <translation>Projekt öffnen</translation>
    </message>
    <message>
        <source>importer des sous-titres</source>
        <translation>Untertitel importieren</translation>
    </message>
    <message>
        <source>annuler</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>rétablir</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Serveur MCP : {erreur}</source>
        <translation>MCP-Server: {erreur}</translation>
    </message>
    <message>
        <source>Serveur MCP : en écoute sur {adresse}</source>
        <translation>MCP-Server: lauscht auf {adresse}</translation>
    </message>
    <message>
        <source>Création :</source>
        <translation>Wird erstellt:</translation>
    </message>
    <message>
        <source>Bundle créé :</source>
        <translation>Paket erstellt:</translation>
    </message>
    <message>
        <source>Bouge un contrôleur MIDI pour {canal}...</source>
        <translation>Bewege einen MIDI-Regler für {canal}...</translation>
    </message>
    <message>
        <source>CC{numero} assigné ✓</source>
        <translation>CC{numero} zugewiesen ✓</translation>
    </message>
    <message>
        <source>données illisibles : fichier endommagé ou format inconnu</source>
        <translation>unlesbare Daten: beschädigte Datei oder unbekanntes Format</translation>
    </message>
    <message>
        <source>fin du fichier atteinte trop tôt</source>
        <translation>Dateiende zu früh erreicht</translation>
    </message>
    <message>
        <source>aucun décodeur pour ce format</source>
        <translation>kein Decoder für dieses Format</translation>
    </message>
    <message>
        <source>format de fichier inconnu</source>
        <translation>unbekanntes Dateiformat</translation>
    </message>
    <message>
        <source>type d&apos;adresse non pris en charge</source>
        <translation>Adresstyp nicht unterstützt</translation>
    </message>
    <message>
        <source>flux introuvable</source>
        <translation>Stream nicht gefunden</translation>
    </message>
    <message>
        <source>accès refusé par le serveur (401)</source>
        <translation>Zugriff vom Server verweigert (401)</translation>
    </message>
    <message>
        <source>accès refusé par le serveur (403)</source>
        <translation>Zugriff vom Server verweigert (403)</translation>
    </message>
    <message>
        <source>introuvable sur le serveur (404)</source>
        <translation>auf dem Server nicht gefunden (404)</translation>
    </message>
    <message>
        <source>erreur inconnue</source>
        <translation>unbekannter Fehler</translation>
    </message>
    <message>
        <source>connexion refusée</source>
        <translation>Verbindung abgelehnt</translation>
    </message>
    <message>
        <source>délai de connexion dépassé</source>
        <translation>Zeitüberschreitung der Verbindung</translation>
    </message>
    <message>
        <source>connexion coupée par l&apos;autre machine</source>
        <translation>Verbindung vom anderen Rechner getrennt</translation>
    </message>
    <message>
        <source>réseau inaccessible</source>
        <translation>Netzwerk nicht erreichbar</translation>
    </message>
    <message>
        <source>machine inaccessible</source>
        <translation>Rechner nicht erreichbar</translation>
    </message>
    <message>
        <source>Dossier</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Lecteur</source>
        <translation>Laufwerk</translation>
    </message>
    <message>
        <source>Raccourci</source>
        <translation>Verknüpfung</translation>
    </message>
    <message>
        <source>Inconnu</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>{largeur} x {hauteur} pixels, au-delà de la limite de {limite} mégapixels</source>
        <translation>{largeur} x {hauteur} Pixel, über der Grenze von {limite} Megapixeln</translation>
    </message>
    <message>
        <source>La vidéo « {fichier} » n&apos;a aucune image : seul son son est joué</source>
        <translation>Das Video „{fichier}“ hat kein Bild: nur sein Ton wird abgespielt</translation>
    </message>
    <message>
        <source>Coworking HÔTE : en écoute sur {adresse}:{port}</source>
        <translation>Coworking HOST: lauscht auf {adresse}:{port}</translation>
    </message>
    <message>
        <source>Serveur coworking arrêté : {raison}</source>
        <translation>Coworking-Server gestoppt: {raison}</translation>
    </message>
    <message>
        <source>Impossible d&apos;héberger la session sur le port {port} : {raison}</source>
        <translation>Die Sitzung kann auf Port {port} nicht bereitgestellt werden: {raison}</translation>
    </message>
    <message>
        <source>En écoute sur le port {port}</source>
        <translation>Lauscht auf Port {port}</translation>
    </message>
    <message>
        <source>Ouverture du port {port}…</source>
        <translation>Port {port} wird geöffnet…</translation>
    </message>
    <message>
        <source>Réessayer sur ce port</source>
        <translation>Auf diesem Port erneut versuchen</translation>
    </message>
    <message>
        <source>Coworking : la demande de {nom} n&apos;attend plus de réponse</source>
        <translation>Coworking: Die Anfrage von {nom} wartet nicht mehr auf eine Antwort</translation>
    </message>
    <message>
        <source>Coworking : %1 reconnecté (%2)</source>
        <translation>Coworking: %1 wieder verbunden (%2)</translation>
    </message>
    <message>
        <source>Coworking : réponse pour %1 arrivée trop tard, ignorée</source>
        <translation>Coworking: die Antwort für %1 kam zu spät und wurde ignoriert</translation>
    </message>
    <message>
        <source>Coworking : %1 admis (%2)</source>
        <translation>Coworking: %1 zugelassen (%2)</translation>
    </message>
    <message>
        <source>Coworking : %1 refusé</source>
        <translation>Coworking: %1 abgelehnt</translation>
    </message>
    <message>
        <source>Coworking : %1 connecté (%2)</source>
        <translation>Coworking: %1 verbunden (%2)</translation>
    </message>
    <message>
        <source>Coworking : %1 déconnecté</source>
        <translation>Coworking: %1 getrennt</translation>
    </message>
    <message>
        <source>Coworking : accès de %1 révoqué</source>
        <translation>Coworking: Zugang von %1 widerrufen</translation>
    </message>
    <message>
        <source>Coworking : identité de l&apos;hôte indisponible (%1)</source>
        <translation>Coworking: Identität des Hosts nicht verfügbar (%1)</translation>
    </message>
    <message>
        <source>Coworking : %1</source>
        <translation>Coworking: %1</translation>
    </message>
    <message>
        <source>Coworking : action &apos;%1&apos; refusée pour %2 (permission)</source>
        <translation>Coworking: Aktion &apos;%1&apos; für %2 abgelehnt (Berechtigung)</translation>
    </message>
    <message>
        <source>Coworking CLIENT : connecté à %1:%2</source>
        <translation>Coworking CLIENT: verbunden mit %1:%2</translation>
    </message>
    <message>
        <source>Coworking : arrêté</source>
        <translation>Coworking: beendet</translation>
    </message>
    <message>
        <source>Coworking : déconnecté (%1)</source>
        <translation>Coworking: getrennt (%1)</translation>
    </message>
    <message>
        <source>Coworking : hôte vérifié, empreinte %1</source>
        <translation>Coworking: Host geprüft, Fingerabdruck %1</translation>
    </message>
    <message>
        <source>Coworking : l&apos;hôte %1 n&apos;a pas prouvé le code de session, connexion abandonnée</source>
        <translation>Coworking: Host %1 hat den Sitzungscode nicht nachgewiesen, Verbindung abgebrochen</translation>
    </message>
    <message>
        <source>Coworking : hôte inconnu (%1), saisissez le code de session</source>
        <translation>Coworking: unbekannter Host (%1), Sitzungscode eingeben</translation>
    </message>
    <message>
        <source>Coworking : accès %1</source>
        <translation>Coworking: Zugang %1</translation>
    </message>
    <message>
        <source>Coworking : action &apos;%1&apos; refusée pour %2 (%3)</source>
        <translation>Coworking: Aktion &apos;%1&apos; für %2 abgelehnt (%3)</translation>
    </message>
    <message>
        <source>Coworking : routing mis à jour (%1)</source>
        <translation>Coworking: Routing aktualisiert (%1)</translation>
    </message>
    <message>
        <source>Coworking : réglages non enregistrés (%1)</source>
        <translation>Coworking: Einstellungen nicht gespeichert (%1)</translation>
    </message>
    <message>
        <source>Coworking : mire impossible sur &apos;%1&apos;</source>
        <translation>Coworking: kein Testbild auf &apos;%1&apos; möglich</translation>
    </message>
    <message>
        <source>Coworking : mire lancée sur &apos;%1&apos; (demande distante)</source>
        <translation>Coworking: Testbild auf &apos;%1&apos; gestartet (Fernanfrage)</translation>
    </message>
    <message>
        <source>Coworking : mire arrêtée sur &apos;%1&apos; (demande distante)</source>
        <translation>Coworking: Testbild auf &apos;%1&apos; beendet (Fernanfrage)</translation>
    </message>
    <message>
        <source>Coworking : demande d&apos;asset refusée (fichier hors projet)</source>
        <translation>Coworking: Medienanfrage abgelehnt (Datei außerhalb des Projekts)</translation>
    </message>
    <message>
        <source>Client coworking arrêté : %1</source>
        <translation>Coworking-Client beendet: %1</translation>
    </message>
    <message>
        <source>L&apos;hôte a refusé la modification (%1) ; ses valeurs sont rétablies dans la fenêtre.</source>
        <translation>Der Host hat die Änderung abgelehnt (%1); das Fenster zeigt wieder seine Werte.</translation>
    </message>
    <message>
        <source>Indisponible avec l&apos;accès {niveau}</source>
        <translation>Mit Zugriff {niveau} nicht verfügbar</translation>
    </message>
    <message>
        <source>  +{n} de plus…</source>
        <translation>  +{n} weitere…</translation>
    </message>
    <message>
        <source>  + Cue :  </source>
        <translation>  + Cue:  </translation>
    </message>
    <message>
        <source>Manuel (host / adresse directe)</source>
        <translation>Manuell (Host / direkte Adresse)</translation>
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
        <translation>Adresse:</translation>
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
        <translation>Skalierung W×H:</translation>
    </message>
    <message>
        <source>Canal {n} :</source>
        <translation>Kanal {n}:</translation>
    </message>
    <message>
        <source>Ch {n}  (ex: Face L, Retour, Sub...)</source>
        <translation>Ch {n}  (z. B. Front L, Monitor, Sub...)</translation>
    </message>
    <message>
        <source>Sortie {n} :</source>
        <translation>Ausgang {n}:</translation>
    </message>
    <message>
        <source>OK - Message test envoyé → {adresse}</source>
        <translation>OK - Testnachricht gesendet → {adresse}</translation>
    </message>
    <message>
        <source>Ouvrir projet</source>
        <translation>Projekt öffnen</translation>
    </message>
    <message>
        <source>Emplacement du bundle</source>
        <translation>Speicherort des Bundles</translation>
    </message>
    <message>
        <source>Aucune vidéo</source>
        <translation>Kein Video</translation>
    </message>
    <message>
        <source>{nom} (copie)</source>
        <translation>{nom} (Kopie)</translation>
    </message>
    <message>
        <source>Médias</source>
        <translation>Medien</translation>
    </message>
    <message>
        <source>Sortie LR</source>
        <translation>Ausgang LR</translation>
    </message>
    <message>
        <source>Écran par défaut</source>
        <translation>Standardbildschirm</translation>
    </message>
    <message>
        <source>Surface principale</source>
        <translation>Hauptoberfläche</translation>
    </message>
    <message>
        <source>Stop Preview</source>
        <translation>Vorschau stoppen</translation>
    </message>
    <message>
        <source>Reset points</source>
        <translation>Punkte zurücksetzen</translation>
    </message>
    <message>
        <source>Lier Ch {i} et Ch {n}</source>
        <translation>Ch {i} und Ch {n} koppeln</translation>
    </message>
    <message>
        <source>Le fichier n&apos;est pas un document JSON valide : ligne {ligne}, colonne {colonne} ({raison})</source>
        <translation>Die Datei ist kein gültiges JSON-Dokument: Zeile {ligne}, Spalte {colonne} ({raison})</translation>
    </message>
    <message>
        <source>texte en trop après la valeur</source>
        <translation>überzähliger Text nach dem Wert</translation>
    </message>
    <message>
        <source>valeur inconnue</source>
        <translation>unbekannter Wert</translation>
    </message>
    <message>
        <source>valeur attendue, fin du texte</source>
        <translation>Wert erwartet, Ende des Textes</translation>
    </message>
    <message>
        <source>valeur attendue</source>
        <translation>Wert erwartet</translation>
    </message>
    <message>
        <source>imbrication trop profonde</source>
        <translation>zu tiefe Verschachtelung</translation>
    </message>
    <message>
        <source>clé attendue</source>
        <translation>Schlüssel erwartet</translation>
    </message>
    <message>
        <source>« : » attendu</source>
        <translation>„:“ erwartet</translation>
    </message>
    <message>
        <source>« , » ou « } » attendu</source>
        <translation>„,“ oder „}“ erwartet</translation>
    </message>
    <message>
        <source>« , » ou « ] » attendu</source>
        <translation>„,“ oder „]“ erwartet</translation>
    </message>
    <message>
        <source>échappement \u incomplet</source>
        <translation>unvollständige \u-Escape-Sequenz</translation>
    </message>
    <message>
        <source>échappement \u invalide</source>
        <translation>ungültige \u-Escape-Sequenz</translation>
    </message>
    <message>
        <source>texte UTF-8 invalide</source>
        <translation>ungültiger UTF-8-Text</translation>
    </message>
    <message>
        <source>texte non terminé</source>
        <translation>nicht abgeschlossener Text</translation>
    </message>
    <message>
        <source>caractère de contrôle dans un texte</source>
        <translation>Steuerzeichen in einem Text</translation>
    </message>
    <message>
        <source>demi-caractère UTF-16 isolé</source>
        <translation>einzelnes UTF-16-Ersatzzeichen</translation>
    </message>
    <message>
        <source>échappement inconnu</source>
        <translation>unbekannte Escape-Sequenz</translation>
    </message>
    <message>
        <source>nombre invalide</source>
        <translation>ungültige Zahl</translation>
    </message>
    <message>
        <source>nombre trop grand</source>
        <translation>Zahl zu groß</translation>
    </message>
    <message>
        <source>{nombre} textes de ce show dépassaient leur longueur maximale et ont été coupés à l&apos;ouverture. Le show les gardera coupés quand il sera enregistré :</source>
        <translation>{nombre} Texte dieser Show waren länger als erlaubt und wurden beim Öffnen gekürzt. Beim Speichern bleiben sie gekürzt:</translation>
    </message>
    <message>
        <source>{cue} : « {champ} » coupé à {limite} octets</source>
        <translation>{cue}: „{champ}“ auf {limite} Bytes gekürzt</translation>
    </message>
    <message>
        <source>{cue} : « {champ} » coupé à {limite} éléments</source>
        <translation>{cue}: „{champ}“ auf {limite} Einträge gekürzt</translation>
    </message>
    <message>
        <source>{cue} : « {champ} » coupé à {limite} caractères</source>
        <translation>{cue}: „{champ}“ auf {limite} Zeichen gekürzt</translation>
    </message>
    <message>
        <source>Textes coupés</source>
        <translation>Gekürzte Texte</translation>
    </message>
    <message>
        <source>Adresse OSC de plus de {limite} caractères, coupée</source>
        <translation>OSC-Adresse länger als {limite} Zeichen, gekürzt</translation>
    </message>
    <message>
        <source>Message OSC coupé à {nombre} arguments de {limite} caractères au plus</source>
        <translation>OSC-Nachricht auf {nombre} Argumente mit höchstens {limite} Zeichen gekürzt</translation>
    </message>
    <message>
        <source>Nom de liste de plus de {limite} caractères, coupé</source>
        <translation>Listenname länger als {limite} Zeichen, gekürzt</translation>
    </message>
    <message>
        <source>Aucun numéro après « {precedent} » ne tient en {limite} caractères : cue laissée sans numéro</source>
        <translation>Keine Nummer nach „{precedent}“ passt in {limite} Zeichen: Die Cue bleibt ohne Nummer</translation>
    </message>
    <message>
        <source>Taille maximale d&apos;un show ({limite} Mo) atteinte : cette cue et toutes les suivantes ne sont pas reprises</source>
        <translation>Maximale Größe einer Show ({limite} MB) erreicht: Diese Cue und alle folgenden werden nicht übernommen</translation>
    </message>
    <message>
        <source>{champ} : un collaborateur a mis « {valeur} »</source>
        <translation>{champ}: ein Mitarbeiter hat „{valeur}“ eingetragen</translation>
    </message>
    <message>
        <source>Votre saisie est gardée : Appliquer l&apos;enregistre, Annuler reprend la sienne.</source>
        <translation>Ihre Eingabe bleibt erhalten: Übernehmen speichert sie, Abbrechen übernimmt die des Mitarbeiters.</translation>
    </message>
    <message>
        <source>Un collaborateur a changé aussi des champs que vous modifiez ; vos valeurs, marquées d&apos;un point orange, sont gardées : Appliquer les enregistre, Annuler reprend les siennes.</source>
        <translation>Ein Mitarbeiter hat auch Felder geändert, die Sie bearbeiten; Ihre Werte, mit einem orangefarbenen Punkt markiert, bleiben erhalten: Übernehmen speichert sie, Abbrechen übernimmt die des Mitarbeiters.</translation>
    </message>
    <message>
        <source>Valeur refusée : l&apos;hôte accepte de {min} à {max}. Rien n&apos;a été envoyé.</source>
        <translation>Wert abgelehnt: Der Host akzeptiert {min} bis {max}. Nichts wurde gesendet.</translation>
    </message>
    <message>
        <source>Modification refusée par l&apos;hôte ({raison}) : {modification}</source>
        <translation>Änderung vom Host abgelehnt ({raison}): {modification}</translation>
    </message>
    <message>
        <source>Non transmis à l&apos;hôte, à refaire si besoin : {modification}</source>
        <translation>Nicht an den Host übermittelt, bei Bedarf wiederholen: {modification}</translation>
    </message>
    <message>
        <source>{n} modification(s) en attente de l&apos;hôte, renvoyée(s) à la reconnexion</source>
        <translation>{n} Änderung(en) warten auf den Host, werden bei der Wiederverbindung erneut gesendet</translation>
    </message>
    <message>
        <source>modification de « {nom} »</source>
        <translation>Änderung von „{nom}“</translation>
    </message>
    <message>
        <source>ajout de « {nom} »</source>
        <translation>Hinzufügen von „{nom}“</translation>
    </message>
    <message>
        <source>suppression de « {nom} »</source>
        <translation>Löschen von „{nom}“</translation>
    </message>
    <message>
        <source>opération {type}</source>
        <translation>Vorgang {type}</translation>
    </message>
    <message>
        <source>Sans réponse de l&apos;hôte à la fermeture de la session : {modification}</source>
        <translation>Keine Antwort des Hosts beim Schließen der Sitzung: {modification}</translation>
    </message>
    <message>
        <source>Révoquer l&apos;accès</source>
        <translation>Zugriff widerrufen</translation>
    </message>
    <message>
        <source>Révoquer l&apos;accès de « {nom} » ? Ses connexions sont fermées tout de suite ; cette machine devra de nouveau saisir le code de session.</source>
        <translation>Den Zugriff von „{nom}“ widerrufen? Seine Verbindungen werden sofort geschlossen; dieser Rechner muss den Sitzungscode erneut eingeben.</translation>
    </message>
    <message>
        <source>L&apos;hôte a fermé la session.</source>
        <translation>Der Host hat die Sitzung geschlossen.</translation>
    </message>
    <message>
        <source>L&apos;hôte a refusé cette machine. Rouvrez la session pour demander de nouveau l&apos;accès.</source>
        <translation>Der Host hat diesen Rechner abgelehnt. Öffnen Sie die Sitzung erneut, um wieder Zugriff anzufragen.</translation>
    </message>
    <message>
        <source>L&apos;hôte n&apos;a pas répondu à temps. Rouvrez la session pour demander de nouveau l&apos;accès.</source>
        <translation>Der Host hat nicht rechtzeitig geantwortet. Öffnen Sie die Sitzung erneut, um wieder Zugriff anzufragen.</translation>
    </message>
    <message>
        <source>Contrôle (GO/Stop) : votre niveau d&apos;accès ne permet pas de modifier le routage de l&apos;hôte.</source>
        <translation>Steuerung (GO/Stop): Ihre Zugriffsstufe erlaubt nicht, das Routing des Hosts zu ändern.</translation>
    </message>
    <message>
        <source>Coworking : {commande} pas encore confirmée par l&apos;hôte, liaison peut-être bloquée</source>
        <translation>Coworking: {commande} vom Host noch nicht bestätigt, die Verbindung hängt möglicherweise</translation>
    </message>
    <message>
        <source>Non joué : {commande} reçue par l&apos;hôte avec {n} s de retard</source>
        <translation>Nicht ausgeführt: {commande} erreichte den Host {n} s zu spät</translation>
    </message>
    <message>
        <source>Exécuté avec retard : {commande} reçue par l&apos;hôte avec {n} s de retard</source>
        <translation>Verspätet ausgeführt: {commande} erreichte den Host {n} s zu spät</translation>
    </message>
</context>
</TS>
