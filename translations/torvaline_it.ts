<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="fr">
<context>
    <name>tvx::i18n</name>
    <message>
        <source>Port MIDI local</source>
        <translation>Porta MIDI locale</translation>
    </message>
    <message>
        <source>Console réseau (TCP)</source>
        <translation>Console di rete (TCP)</translation>
    </message>
    <message>
        <source>Transport:</source>
        <translation>Trasporto:</translation>
    </message>
    <message>
        <source>(aucun port MIDI)</source>
        <translation>(nessuna porta MIDI)</translation>
    </message>
    <message>
        <source>(manuel - IP/port direct)</source>
        <translation>(manuale - IP/porta diretti)</translation>
    </message>
    <message>
        <source>Console MIDI</source>
        <translation>Console MIDI</translation>
    </message>
    <message>
        <source>Patch:</source>
        <translation>Patch:</translation>
    </message>
    <message>
        <source>IP console:</source>
        <translation>IP console:</translation>
    </message>
    <message>
        <source>Port TCP:</source>
        <translation>Porta TCP:</translation>
    </message>
    <message>
        <source>Banque MIDI (facultatif)</source>
        <translation>Banco MIDI (facoltativo)</translation>
    </message>
    <message>
        <source>(manuel - messages bruts)</source>
        <translation>(manuale - messaggi grezzi)</translation>
    </message>
    <message>
        <source>Banque:</source>
        <translation>Banco:</translation>
    </message>
    <message>
        <source>Commande:</source>
        <translation>Comando:</translation>
    </message>
    <message>
        <source>SysEx invalide</source>
        <translation>SysEx non valido</translation>
    </message>
    <message>
        <source>Consoles MIDI pilotables sur TCP : Allen &amp; Heath (SQ, dLive, Avantis), Yamaha (CL/QL/TF/Rivage via RCP), DiGiCo. Une cue MIDI peut cibler l&apos;un de ces patches, ou saisir une IP et un port en direct.</source>
        <translation>Console MIDI controllabili via TCP: Allen &amp; Heath (SQ, dLive, Avantis), Yamaha (CL/QL/TF/Rivage tramite RCP), DiGiCo. Una cue MIDI può puntare a una di queste patch oppure usare direttamente un IP e una porta.</translation>
    </message>
    <message>
        <source>MIDI TCP</source>
        <translation>MIDI TCP</translation>
    </message>
    <message>
        <source>Rappeler un preset</source>
        <translation>Richiama un preset</translation>
    </message>
    <message>
        <source>Enregistrer un preset</source>
        <translation>Memorizza un preset</translation>
    </message>
    <message>
        <source>Déplacement continu (pan/tilt/zoom)</source>
        <translation>Movimento continuo (pan/tilt/zoom)</translation>
    </message>
    <message>
        <source>Logiciel de régie</source>
        <translation>Software di regia</translation>
    </message>
    <message>
        <source>Console son</source>
        <translation>Console audio</translation>
    </message>
    <message>
        <source>Console lumière</source>
        <translation>Console luci</translation>
    </message>
    <message>
        <source>Serveur vidéo / mapping</source>
        <translation>Media server / mapping</translation>
    </message>
    <message>
        <source>Logiciel de spectacle</source>
        <translation>Software per lo spettacolo</translation>
    </message>
    <message>
        <source>Veille</source>
        <translation>Standby</translation>
    </message>
    <message>
        <source>Allumé</source>
        <translation>Acceso</translation>
    </message>
    <message>
        <source>En refroidissement</source>
        <translation>In raffreddamento</translation>
    </message>
    <message>
        <source>En préchauffage</source>
        <translation>In riscaldamento</translation>
    </message>
    <message>
        <source>Vidéo coupée</source>
        <translation>Video disattivato</translation>
    </message>
    <message>
        <source>Audio coupé</source>
        <translation>Audio disattivato</translation>
    </message>
    <message>
        <source>Vidéo + audio coupés</source>
        <translation>Video + audio disattivati</translation>
    </message>
    <message>
        <source>Rien coupé</source>
        <translation>Nulla disattivato</translation>
    </message>
    <message>
        <source>Ventilateur</source>
        <translation>Ventola</translation>
    </message>
    <message>
        <source>Lampe</source>
        <translation>Lampada</translation>
    </message>
    <message>
        <source>Température</source>
        <translation>Temperatura</translation>
    </message>
    <message>
        <source>Capot</source>
        <translation>Coperchio</translation>
    </message>
    <message>
        <source>Filtre</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <source>Autre</source>
        <translation>Altro</translation>
    </message>
    <message>
        <source>Avertissement</source>
        <translation>Avviso</translation>
    </message>
    <message>
        <source>allumée</source>
        <translation>accesa</translation>
    </message>
    <message>
        <source>éteinte</source>
        <translation>spenta</translation>
    </message>
    <message>
        <source>OSC Query indisponible sur le port {port} ({raison}) : choisir un autre port OSC.</source>
        <translation>OSC Query non disponibile sulla porta {port} ({raison}): scegliere un&apos;altra porta OSC.</translation>
    </message>
    <message>
        <source>ex : SQ scène</source>
        <translation>es.: SQ palco</translation>
    </message>
    <message>
        <source>Sphériser :</source>
        <translation>Sferizza:</translation>
    </message>
    <message>
        <source>Sphériser la grille</source>
        <translation>Sferizza la griglia</translation>
    </message>
    <message>
        <source>Sphérique</source>
        <translation>Sferica</translation>
    </message>
    <message>
        <source>Cylindrique</source>
        <translation>Cilindrica</translation>
    </message>
    <message>
        <source>Sphérique : courbé dans les deux sens, pour un dôme. Cylindrique : courbé en largeur seulement, pour un mur courbe.</source>
        <translation>Sferica: curvata in entrambe le direzioni, per una cupola. Cilindrica: curvata solo in larghezza, per una parete curva.</translation>
    </message>
    <message>
        <source>Boule</source>
        <translation>Sfera</translation>
    </message>
    <message>
        <source>La surface est une boule : les vidéos sphériques y sont plaquées sur la moitié visible, noir autour. Les vidéos plates passent par le warp.</source>
        <translation>La superficie è una sfera: i video sferici vengono mappati sulla metà visibile, con nero intorno. I video piatti passano per il warp.</translation>
    </message>
    <message>
        <source>Largeur du disque de la boule, en % de la largeur de la surface</source>
        <translation>Larghezza del disco della sfera, in % della larghezza della superficie</translation>
    </message>
    <message>
        <source>Hauteur du disque de la boule, en % de la hauteur de la surface</source>
        <translation>Altezza del disco della sfera, in % dell&apos;altezza della superficie</translation>
    </message>
    <message>
        <source>Proportions</source>
        <translation>Proporzioni</translation>
    </message>
    <message>
        <source>Garder le rapport entre largeur et hauteur : la boule reste ronde quand on l&apos;agrandit</source>
        <translation>Mantieni il rapporto tra larghezza e altezza: la sfera resta rotonda quando la si ingrandisce</translation>
    </message>
    <message>
        <source>Décalage horizontal du disque (0 = centré)</source>
        <translation>Spostamento orizzontale del disco (0 = centrato)</translation>
    </message>
    <message>
        <source>Décalage vertical du disque (0 = centré)</source>
        <translation>Spostamento verticale del disco (0 = centrato)</translation>
    </message>
    <message>
        <source>Vidéo sphérique</source>
        <translation>Video sferico</translation>
    </message>
    <message>
        <source>Normale</source>
        <translation>Normale</translation>
    </message>
    <message>
        <source>Domemaster</source>
        <translation>Domemaster</translation>
    </message>
    <message>
        <source>Équirectangulaire</source>
        <translation>Equirettangolare</translation>
    </message>
    <message>
        <source>Double fisheye</source>
        <translation>Doppio fisheye</translation>
    </message>
    <message>
        <source>Format de la vidéo. Une vidéo sphérique n&apos;est plaquée que sur une surface réglée en boule ; ailleurs elle passe telle quelle par le warp.</source>
        <translation>Formato del video. Un video sferico viene mappato solo su una superficie impostata come sfera; altrove passa così com&apos;è per il warp.</translation>
    </message>
    <message>
        <source>Format :</source>
        <translation>Formato:</translation>
    </message>
    <message>
        <source>Miroir</source>
        <translation>Specchio</translation>
    </message>
    <message>
        <source>Retourner gauche-droite : une vidéo 360 ou un domemaster sont faits pour être vus de l&apos;intérieur, et sortent inversés sur l&apos;extérieur d&apos;une boule.</source>
        <translation>Capovolgi sinistra-destra: un video 360 o un domemaster sono fatti per essere visti dall&apos;interno e risultano invertiti sull&apos;esterno di una sfera.</translation>
    </message>
    <message>
        <source>Quelle partie de la vidéo fait face au public (gauche-droite)</source>
        <translation>Quale parte del video è rivolta verso il pubblico (sinistra-destra)</translation>
    </message>
    <message>
        <source>Monter ou descendre le contenu sur la boule</source>
        <translation>Alza o abbassa il contenuto sulla sfera</translation>
    </message>
    <message>
        <source>Faire tourner l&apos;image autour de l&apos;axe du projecteur</source>
        <translation>Ruota l&apos;immagine attorno all&apos;asse del proiettore</translation>
    </message>
    <message>
        <source>Orientation :</source>
        <translation>Orientamento:</translation>
    </message>
    <message>
        <source>Champ de l&apos;objectif fisheye : 180° pour un domemaster, souvent 190 à 200° pour une caméra 360</source>
        <translation>Campo dell&apos;obiettivo fisheye: 180° per un domemaster, spesso da 190 a 200° per una camera 360</translation>
    </message>
    <message>
        <source>Objectif :</source>
        <translation>Obiettivo:</translation>
    </message>
    <message>
        <source>Boule (vidéos sphériques)</source>
        <translation>Sfera (video sferici)</translation>
    </message>
    <message>
        <source>Cette surface est une boule</source>
        <translation>Questa superficie è una sfera</translation>
    </message>
    <message>
        <source>Cercle parfait</source>
        <translation>Cerchio perfetto</translation>
    </message>
    <message>
        <source>Remettre un disque rond de toute la hauteur, centré</source>
        <translation>Ripristina un disco rotondo a tutta altezza, centrato</translation>
    </message>
    <message>
        <source>En pixels :</source>
        <translation>In pixel:</translation>
    </message>
    <message>
        <source>Point sélectionné</source>
        <translation>Punto selezionato</translation>
    </message>
    <message>
        <source>Déplacer de 10 pixels au lieu d&apos;un</source>
        <translation>Sposta di 10 pixel invece di uno</translation>
    </message>
    <message>
        <source>Monter d&apos;un pixel</source>
        <translation>Sposta su di un pixel</translation>
    </message>
    <message>
        <source>Décaler d&apos;un pixel à gauche</source>
        <translation>Sposta a sinistra di un pixel</translation>
    </message>
    <message>
        <source>Décaler d&apos;un pixel à droite</source>
        <translation>Sposta a destra di un pixel</translation>
    </message>
    <message>
        <source>Descendre d&apos;un pixel</source>
        <translation>Sposta giù di un pixel</translation>
    </message>
    <message>
        <source>Remettre ce point à zéro</source>
        <translation>Azzera questo punto</translation>
    </message>
    <message>
        <source>Sphériser (image plate)</source>
        <translation>Sferizza (immagine piatta)</translation>
    </message>
    <message>
        <source>Force :</source>
        <translation>Intensità:</translation>
    </message>
    <message>
        <source>Média sphérique</source>
        <translation>Media sferico</translation>
    </message>
    <message>
        <source>Format du média. Un média sphérique n&apos;est plaqué que sur une surface réglée en boule ; ailleurs il passe tel quel par le warp.</source>
        <translation>Formato del media. Un media sferico viene mappato solo su una superficie impostata come sfera; altrove passa così com&apos;è per il warp.</translation>
    </message>
    <message>
        <source>Forme :</source>
        <translation>Forma:</translation>
    </message>
    <message>
        <source>Cylindre</source>
        <translation>Cilindro</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Rettangolo</translation>
    </message>
    <message>
        <source>Triangle</source>
        <translation>Triangolo</translation>
    </message>
    <message>
        <source>Polygone</source>
        <translation>Poligono</translation>
    </message>
    <message>
        <source>Géométrie / Masque</source>
        <translation>Geometria / Maschera</translation>
    </message>
    <message>
        <source>Masque :</source>
        <translation>Maschera:</translation>
    </message>
    <message>
        <source>Selon la forme</source>
        <translation>In base alla forma</translation>
    </message>
    <message>
        <source>Depuis une image</source>
        <translation>Da un&apos;immagine</translation>
    </message>
    <message>
        <source>Depuis une image : le blanc s&apos;affiche, le noir est masqué, le gris à moitié. L&apos;image est étirée à la résolution de la surface et enregistrée avec elle.</source>
        <translation>Da un&apos;immagine: il bianco viene mostrato, il nero è mascherato, il grigio a metà. L&apos;immagine viene adattata alla risoluzione della superficie e salvata con essa.</translation>
    </message>
    <message>
        <source>Choisir une image…</source>
        <translation>Scegli un&apos;immagine…</translation>
    </message>
    <message>
        <source>Choisir l&apos;image du masque</source>
        <translation>Scegli l&apos;immagine della maschera</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Immagini</translation>
    </message>
    <message>
        <source>Ce fichier n&apos;est pas une image lisible.</source>
        <translation>Questo file non è un&apos;immagine leggibile.</translation>
    </message>
    <message>
        <source>Toute la surface, centrée : 100 % de large et de haut</source>
        <translation>Tutta la superficie, centrata: 100 % in larghezza e in altezza</translation>
    </message>
    <message>
        <source>Masque</source>
        <translation>Maschera</translation>
    </message>
    <message>
        <source>Aide au plaquage</source>
        <translation>Aiuto alla mappatura</translation>
    </message>
    <message>
        <source>Fait entrer l&apos;image dans le masque. 0 % : l&apos;image reste normale. 100 % : elle remplit exactement la forme du masque. Sans effet sur une vidéo sphérique, déjà projetée dans la boule.</source>
        <translation>Adatta l&apos;immagine alla maschera. 0 %: l&apos;immagine resta normale. 100 %: riempie esattamente la forma della maschera. Nessun effetto su un video sferico, già proiettato nella sfera.</translation>
    </message>
    <message>
        <source>Tout ce qui sort du masque est noir, quoi qu&apos;il arrive : le warp déforme l&apos;image, jamais le masque. Une vidéo sphérique est projetée dans une boule ou un cylindre.</source>
        <translation>Tutto ciò che esce dalla maschera è nero, in ogni caso: il warp deforma l&apos;immagine, mai la maschera. Un video sferico viene proiettato in una sfera o in un cilindro.</translation>
    </message>
    <message>
        <source>Côtés :</source>
        <translation>Lati:</translation>
    </message>
    <message>
        <source>Axe :</source>
        <translation>Asse:</translation>
    </message>
    <message>
        <source>Colonne (verticale)</source>
        <translation>Colonna (verticale)</translation>
    </message>
    <message>
        <source>Tube couché (horizontal)</source>
        <translation>Tubo orizzontale (disteso)</translation>
    </message>
    <message>
        <source>Taille</source>
        <translation>Dimensione</translation>
    </message>
    <message>
        <source>Largeur de la forme, en % de la largeur de la surface</source>
        <translation>Larghezza della forma, in % della larghezza della superficie</translation>
    </message>
    <message>
        <source>Hauteur de la forme, en % de la hauteur de la surface</source>
        <translation>Altezza della forma, in % dell&apos;altezza della superficie</translation>
    </message>
    <message>
        <source>Garder le rapport entre largeur et hauteur quand on agrandit la forme</source>
        <translation>Mantieni il rapporto tra larghezza e altezza quando si ingrandisce la forma</translation>
    </message>
    <message>
        <source>Forme régulière</source>
        <translation>Forma regolare</translation>
    </message>
    <message>
        <source>Cercle rond, carré, triangle équilatéral ou polygone régulier, de toute la hauteur, centré</source>
        <translation>Cerchio, quadrato, triangolo equilatero o poligono regolare, a tutta altezza, centrato</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posizione</translation>
    </message>
    <message>
        <source>Déplacer de 10 pixels (ou tourner de 10°) au lieu d&apos;un</source>
        <translation>Sposta di 10 pixel (o ruota di 10°) invece di uno</translation>
    </message>
    <message>
        <source>Recentrer</source>
        <translation>Ricentra</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>Rotazione</translation>
    </message>
    <message>
        <source>Tourner d&apos;un degré vers la gauche</source>
        <translation>Ruota di un grado verso sinistra</translation>
    </message>
    <message>
        <source>Tourner d&apos;un degré vers la droite</source>
        <translation>Ruota di un grado verso destra</translation>
    </message>
    <message>
        <source>Rotation de la forme sur la sortie, pour suivre un objet posé de biais</source>
        <translation>Rotazione della forma sull&apos;uscita, per seguire un oggetto posto di sbieco</translation>
    </message>
    <message>
        <source>Déformer la grille en sphère, comme point de départ à affiner ensuite à la main</source>
        <translation>Deforma la griglia a sfera, come punto di partenza da rifinire poi a mano</translation>
    </message>
    <message>
        <source>La grille a déjà été retouchée à la main.

La sphérisation repart d&apos;une grille plate : ces retouches seront perdues.</source>
        <translation>La griglia è già stata ritoccata a mano.

La sferizzazione riparte da una griglia piatta: questi ritocchi andranno persi.</translation>
    </message>
    <message>
        <source>Exporter la déformation…</source>
        <translation>Esporta la deformazione…</translation>
    </message>
    <message>
        <source>Importer une déformation…</source>
        <translation>Importa una deformazione…</translation>
    </message>
    <message>
        <source>Exporter la déformation</source>
        <translation>Esporta la deformazione</translation>
    </message>
    <message>
        <source>Importer une déformation</source>
        <translation>Importa una deformazione</translation>
    </message>
    <message>
        <source>Enregistrer cette grille de warp dans un fichier, pour la reposer sur un autre poste</source>
        <translation>Salva questa griglia di warp in un file, per riutilizzarla su un&apos;altra postazione</translation>
    </message>
    <message>
        <source>Remplacer cette grille de warp par celle d&apos;un fichier</source>
        <translation>Sostituisci questa griglia di warp con quella di un file</translation>
    </message>
    <message>
        <source>Déformation Torvaline</source>
        <translation>Deformazione Torvaline</translation>
    </message>
    <message>
        <source>Cette surface n&apos;a pas encore de grille de warp.</source>
        <translation>Questa superficie non ha ancora una griglia di warp.</translation>
    </message>
    <message>
        <source>points enregistrés.</source>
        <translation>punti salvati.</translation>
    </message>
    <message>
        <source>Remplacer la grille actuelle par</source>
        <translation>Sostituire la griglia attuale con</translation>
    </message>
    <message>
        <source>points</source>
        <translation>punti</translation>
    </message>
    <message>
        <source>La grille actuelle sera perdue.</source>
        <translation>La griglia attuale andrà persa.</translation>
    </message>
    <message>
        <source>Écriture impossible :</source>
        <translation>Impossibile scrivere:</translation>
    </message>
    <message>
        <source>Vue temporelle</source>
        <translation>Vista temporale</translation>
    </message>
    <message>
        <source>cues</source>
        <translation>cue</translation>
    </message>
    <message>
        <source>Point d&apos;entrée</source>
        <translation>Punto di entrata</translation>
    </message>
    <message>
        <source>Départ</source>
        <translation>Partenza</translation>
    </message>
    <message>
        <source>🔒 Verrouillé</source>
        <translation>🔒 Bloccato</translation>
    </message>
    <message>
        <source>🔒 Verrouillé : déverrouiller pour modifier</source>
        <translation>🔒 Bloccato: sbloccare per modificare</translation>
    </message>
    <message>
        <source>Sortie</source>
        <translation>Uscita</translation>
    </message>
    <message>
        <source>⚠ Occupe le même écran qu&apos;une autre cue au même moment</source>
        <translation>⚠ Occupa lo stesso schermo di un&apos;altra cue nello stesso momento</translation>
    </message>
    <message>
        <source>⚠ Écrans partagés :</source>
        <translation>⚠ Schermi condivisi:</translation>
    </message>
    <message>
        <source>conflit de sortie</source>
        <translation>conflitto di uscita</translation>
    </message>
    <message>
        <source>conflits de sortie</source>
        <translation>conflitti di uscita</translation>
    </message>
    <message>
        <source>Temps cumulé</source>
        <translation>Tempo cumulativo</translation>
    </message>
    <message>
        <source>Temps par bloc</source>
        <translation>Tempo per blocco</translation>
    </message>
    <message>
        <source>Règle continue : suppose chaque GO donné sans attendre, donc une durée MINIMALE</source>
        <translation>Righello continuo: presuppone ogni GO dato senza attesa, quindi una durata MINIMA</translation>
    </message>
    <message>
        <source>Chaque bloc repart à zéro : aucun chiffre ne suppose quoi que ce soit</source>
        <translation>Ogni blocco riparte da zero: nessun valore presuppone nulla</translation>
    </message>
    <message>
        <source>Durée minimale</source>
        <translation>Durata minima</translation>
    </message>
    <message>
        <source>Dézoomer</source>
        <translation>Riduci zoom</translation>
    </message>
    <message>
        <source>Zoomer</source>
        <translation>Aumenta zoom</translation>
    </message>
    <message>
        <source>Ajuster</source>
        <translation>Adatta</translation>
    </message>
    <message>
        <source>Ajuster le zoom pour voir toute la conduite</source>
        <translation>Adatta lo zoom per vedere tutta la scaletta</translation>
    </message>
    <message>
        <source>⏱ Timeline</source>
        <translation>⏱ Timeline</translation>
    </message>
    <message>
        <source>Vue temporelle : voir les cues placées dans le temps</source>
        <translation>Vista temporale: vedi le cue disposte nel tempo</translation>
    </message>
    <message>
        <source>Aucune cue à placer sur la timeline</source>
        <translation>Nessuna cue da posizionare sulla timeline</translation>
    </message>
    <message>
        <source>Pre-wait</source>
        <translation>Pre-wait</translation>
    </message>
    <message>
        <source>Durée</source>
        <translation>Durata</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Immagine</translation>
    </message>
    <message>
        <source>Conduite</source>
        <translation>Scaletta</translation>
    </message>
    <message>
        <source>Désarmée : ne joue pas, et n&apos;occupe aucun temps</source>
        <translation>Disarmata: non viene eseguita e non occupa tempo</translation>
    </message>
    <message>
        <source>Tirer : rogne l&apos;entrée sans déplacer la sortie</source>
        <translation>Trascina: taglia l&apos;inizio senza spostare la fine</translation>
    </message>
    <message>
        <source>Tirer : change la durée</source>
        <translation>Trascina: cambia la durata</translation>
    </message>
    <message>
        <source>Glisser : décale le pre-wait de cette cue</source>
        <translation>Trascina: sposta il pre-wait di questa cue</translation>
    </message>
    <message>
        <source>Entrées</source>
        <translation>Ingressi</translation>
    </message>
    <message>
        <source>Entrée</source>
        <translation>Ingresso</translation>
    </message>
    <message>
        <source>Entrée:</source>
        <translation>Ingresso:</translation>
    </message>
    <message>
        <source>Entrée vidéo</source>
        <translation>Ingresso video</translation>
    </message>
    <message>
        <source>(aucune)</source>
        <translation>(nessuno)</translation>
    </message>
    <message>
        <source>(périphérique absent)</source>
        <translation>(dispositivo assente)</translation>
    </message>
    <message>
        <source>Aucune entrée configurée - voir Préférences &gt; Vidéo &gt; Entrées</source>
        <translation>Nessun ingresso configurato - vedi Preferenze &gt; Video &gt; Ingressi</translation>
    </message>
    <message>
        <source>Entrées vidéo en direct (webcam, carte d&apos;acquisition, source NDI), utilisées par les cues In Video.</source>
        <translation>Ingressi video dal vivo (webcam, scheda di acquisizione, sorgente NDI), usati dalle cue In Video.</translation>
    </message>
    <message>
        <source>Périphérique</source>
        <translation>Dispositivo</translation>
    </message>
    <message>
        <source>Texte:</source>
        <translation>Testo:</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Stile</translation>
    </message>
    <message>
        <source>Police:</source>
        <translation>Font:</translation>
    </message>
    <message>
        <source>Gras</source>
        <translation>Grassetto</translation>
    </message>
    <message>
        <source>Italique</source>
        <translation>Corsivo</translation>
    </message>
    <message>
        <source>Souligné</source>
        <translation>Sottolineato</translation>
    </message>
    <message>
        <source>Bas</source>
        <translation>Basso</translation>
    </message>
    <message>
        <source>Haut</source>
        <translation>Alto</translation>
    </message>
    <message>
        <source>Centre</source>
        <translation>Centro</translation>
    </message>
    <message>
        <source>Fondus:</source>
        <translation>Dissolvenze:</translation>
    </message>
    <message>
        <source>Couleur du texte:</source>
        <translation>Colore del testo:</translation>
    </message>
    <message>
        <source>Surlignage:</source>
        <translation>Evidenziazione:</translation>
    </message>
    <message>
        <source>Fond:</source>
        <translation>Sfondo:</translation>
    </message>
    <message>
        <source>(transparent si décoché)</source>
        <translation>(trasparente se deselezionato)</translation>
    </message>
    <message>
        <source>Importer des sous-titres (.srt)...</source>
        <translation>Importa sottotitoli (.srt)...</translation>
    </message>
    <message>
        <source>Aucun sous-titre trouvé dans ce fichier.</source>
        <translation>Nessun sottotitolo trovato in questo file.</translation>
    </message>
    <message>
        <source>Sous-titres importés :</source>
        <translation>Sottotitoli importati:</translation>
    </message>
    <message>
        <source>Impossible d&apos;importer :</source>
        <translation>Impossibile importare:</translation>
    </message>
    <message>
        <source>Tous les fichiers</source>
        <translation>Tutti i file</translation>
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
        <translation>Ingresso audio</translation>
    </message>
    <message>
        <source>(entrée supprimée)</source>
        <translation>(ingresso eliminato)</translation>
    </message>
    <message>
        <source>Aucune entrée configurée - voir Préférences &gt; Audio &gt; Entrées</source>
        <translation>Nessun ingresso configurato - vedi Preferenze &gt; Audio &gt; Ingressi</translation>
    </message>
    <message>
        <source>Entrées audio en direct (carte son, Dante, source NDI), utilisées par les cues In Audio.</source>
        <translation>Ingressi audio dal vivo (scheda audio, Dante, sorgente NDI), usati dalle cue In Audio.</translation>
    </message>
    <message>
        <source>Nombre de canaux capturés (les N premiers du périphérique)</source>
        <translation>Numero di canali acquisiti (i primi N del dispositivo)</translation>
    </message>
    <message>
        <source>(auto)</source>
        <translation>(auto)</translation>
    </message>
    <message>
        <source>(audio du flux NDI)</source>
        <translation>(audio del flusso NDI)</translation>
    </message>
    <message>
        <source>Synchro A/V : négatif = retarder l&apos;image (source dont le son arrive après l&apos;image, ex. app NDI de téléphone), positif = retarder le son. Retarder l&apos;image consomme de la mémoire.</source>
        <translation>Sincro A/V: negativo = ritarda l&apos;immagine (sorgente il cui suono arriva dopo l&apos;immagine, es. app NDI del telefono), positivo = ritarda il suono. Ritardare l&apos;immagine consuma memoria.</translation>
    </message>
    <message>
        <source>Actualiser les périphériques</source>
        <translation>Aggiorna i dispositivi</translation>
    </message>
    <message>
        <source>Noir en dehors de la zone projetée (masque le bureau)</source>
        <translation>Nero fuori dall&apos;area proiettata (nasconde il desktop)</translation>
    </message>
    <message>
        <source>Tester</source>
        <translation>Prova</translation>
    </message>
    <message>
        <source>Lancer cette cue pour l&apos;essayer (ne déplace pas le playhead)</source>
        <translation>Avvia questa cue per provarla (non sposta il playhead)</translation>
    </message>
    <message>
        <source>Arrêter le test</source>
        <translation>Interrompi la prova</translation>
    </message>
    <message>
        <source>Aucun fichier de log n&apos;a été trouvé pour le moment.</source>
        <translation>Nessun file di log trovato per il momento.</translation>
    </message>
    <message>
        <source>Aucun log</source>
        <translation>Nessun log</translation>
    </message>
    <message>
        <source>Clients connectés et niveaux d&apos;accès</source>
        <translation>Client connessi e livelli di accesso</translation>
    </message>
    <message>
        <source>Configurer les surfaces vidéo de l&apos;hôte</source>
        <translation>Configura le superfici video dell&apos;host</translation>
    </message>
    <message>
        <source>Connexion refusée : l&apos;hôte utilise la version {host} de Torvaline, cette machine la version {client}. Les deux machines doivent utiliser exactement la même version pour rejoindre une session.</source>
        <translation>Connessione rifiutata: l&apos;host usa la versione {host} di Torvaline, questa macchina la versione {client}. Le due macchine devono usare esattamente la stessa versione per partecipare a una sessione.</translation>
    </message>
    <message>
        <source>Contrôle</source>
        <translation>Controllo</translation>
    </message>
    <message>
        <source>Contrôle (GO/Stop)</source>
        <translation>Controllo (GO/Stop)</translation>
    </message>
    <message>
        <source>Coworking</source>
        <translation>Coworking</translation>
    </message>
    <message>
        <source>Coworking : nouvelle connexion</source>
        <translation>Coworking: nuova connessione</translation>
    </message>
    <message>
        <source>Impossible de créer le fichier de diagnostic : </source>
        <translation>Impossibile creare il file di diagnostica: </translation>
    </message>
    <message>
        <source>Indisponible en mode client : les préférences locales ne s&apos;appliquent pas ici, utilisez &quot;Routing distant&quot; pour régler l&apos;hôte.</source>
        <translation>Non disponibile in modalità client: le preferenze locali non si applicano qui, usa &quot;Routing remoto&quot; per impostare l&apos;host.</translation>
    </message>
    <message>
        <source>Lecture seule</source>
        <translation>Sola lettura</translation>
    </message>
    <message>
        <source>Opacité :</source>
        <translation>Opacità:</translation>
    </message>
    <message>
        <source>Refuser</source>
        <translation>Rifiuta</translation>
    </message>
    <message>
        <source>« {name} » ({machine}) souhaite rejoindre la session.
Quel niveau d&apos;accès lui accorder ?</source>
        <translation>&quot;{name}&quot; ({machine}) chiede di partecipare alla sessione.
Quale livello di accesso concedere?</translation>
    </message>
    <message>
        <source>Édition</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Édition complète</source>
        <translation>Modifica completa</translation>
    </message>
    <message>
        <source>👥 Collaborateurs</source>
        <translation>👥 Collaboratori</translation>
    </message>
    <message>
        <source>🖥 Routing distant</source>
        <translation>🖥 Routing remoto</translation>
    </message>
    <message>
        <source>Réessayer automatiquement après</source>
        <translation>Riprova automaticamente dopo</translation>
    </message>
    <message>
        <source>Flux direct</source>
        <translation>Flusso diretto</translation>
    </message>
    <message>
        <source>Surface :</source>
        <translation>Superficie:</translation>
    </message>
    <message>
        <source>Aucune URL de flux assignée - la cue ne peut pas être lancée</source>
        <translation>Nessun URL di flusso assegnato - la cue non può essere avviata</translation>
    </message>
    <message>
        <source>Pan gauche</source>
        <translation>Pan sinistra</translation>
    </message>
    <message>
        <source>Pan droite</source>
        <translation>Pan destra</translation>
    </message>
    <message>
        <source>Tilt haut</source>
        <translation>Tilt su</translation>
    </message>
    <message>
        <source>Tilt bas</source>
        <translation>Tilt giù</translation>
    </message>
    <message>
        <source>Arrêter le mouvement</source>
        <translation>Ferma il movimento</translation>
    </message>
    <message>
        <source>Zoom avant</source>
        <translation>Zoom avanti</translation>
    </message>
    <message>
        <source>Zoom arrière</source>
        <translation>Zoom indietro</translation>
    </message>
    <message>
        <source>Arrêter le zoom</source>
        <translation>Ferma lo zoom</translation>
    </message>
    <message>
        <source>Position home</source>
        <translation>Posizione home</translation>
    </message>
    <message>
        <source>Rappeler un preset (n°1)</source>
        <translation>Richiama un preset (n. 1)</translation>
    </message>
    <message>
        <source>Enregistrer un preset (n°1)</source>
        <translation>Memorizza un preset (n. 1)</translation>
    </message>
    <message>
        <source>Adresse caméra</source>
        <translation>Indirizzo camera</translation>
    </message>
    <message>
        <source>Vitesse tilt :</source>
        <translation>Velocità tilt:</translation>
    </message>
    <message>
        <source>Preset n° :</source>
        <translation>Preset n.:</translation>
    </message>
    <message>
        <source>Vitesse pan :</source>
        <translation>Velocità pan:</translation>
    </message>
    <message>
        <source>Caméra :</source>
        <translation>Camera:</translation>
    </message>
    <message>
        <source>Vitesse zoom :</source>
        <translation>Velocità zoom:</translation>
    </message>
    <message>
        <source>Aucune caméra assignée - la cue ne peut pas être lancée</source>
        <translation>Nessuna camera assegnata - la cue non può essere avviata</translation>
    </message>
    <message>
        <source>Caméras PTZ patchées en VISCA-over-IP. Une cue VISCA choisit l&apos;une d&apos;entre elles et une commande (pan/tilt/zoom, presets).</source>
        <translation>Camere PTZ in patch via VISCA-over-IP. Una cue VISCA sceglie una di esse e un comando (pan/tilt/zoom, preset).</translation>
    </message>
    <message>
        <source>Exporte les réglages indépendants du matériel (thème, langue, patchs OSC, serveurs OSC/MCP, raccourcis clavier...) vers un fichier - pour sauvegarder ou migrer vers une autre machine. N&apos;inclut jamais les écrans, cartes son ou surfaces vidéo propres à cette installation.</source>
        <translation>Esporta le impostazioni indipendenti dall&apos;hardware (tema, lingua, patch OSC, server OSC/MCP, scorciatoie da tastiera...) in un file, per fare un backup o migrare su un&apos;altra macchina. Non include mai schermi, schede audio o superfici video specifici di questa installazione.</translation>
    </message>
    <message>
        <source>Molette = zoom  |  point central (carré) = toute la surface  |  clic-glisser ou flèches (+Shift = 10px)  |  vert = déplacé  |  orange = sélectionné</source>
        <translation>Rotellina = zoom  |  punto centrale (quadrato) = tutta la superficie  |  clic e trascina o frecce (+Shift = 10px)  |  verde = spostato  |  arancione = selezionato</translation>
    </message>
    <message>
        <source>Profil</source>
        <translation>Profilo</translation>
    </message>
    <message>
        <source>Chemin service</source>
        <translation>Percorso servizio</translation>
    </message>
    <message>
        <source>Utilisateur</source>
        <translation>Utente</translation>
    </message>
    <message>
        <source>Preset (jeton) :</source>
        <translation>Preset (token):</translation>
    </message>
    <message>
        <source>Caméras PTZ patchées via le service ONVIF (SOAP/WS-Security). Une cue ONVIF choisit l&apos;une d&apos;entre elles et une commande.</source>
        <translation>Camere PTZ in patch tramite il servizio ONVIF (SOAP/WS-Security). Una cue ONVIF sceglie una di esse e un comando.</translation>
    </message>
    <message>
        <source>Protocole</source>
        <translation>Protocollo</translation>
    </message>
    <message>
        <source>Banque</source>
        <translation>Banco</translation>
    </message>
    <message>
        <source>Passcode</source>
        <translation>Passcode</translation>
    </message>
    <message>
        <source>Groupe vide - ne contient aucune cue à lancer</source>
        <translation>Gruppo vuoto - non contiene cue da avviare</translation>
    </message>
    <message>
        <source>Glisser  |  Double-clic pour réinitialiser</source>
        <translation>Trascina  |  Doppio clic per reimpostare</translation>
    </message>
    <message>
        <source>optionnel</source>
        <translation>facoltativo</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Interface source</source>
        <translation>Interfaccia sorgente</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Destinazione</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Porta</translation>
    </message>
    <message>
        <source>Mot de passe</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Défini, masqué</source>
        <translation>Impostata, nascosta</translation>
    </message>
    <message>
        <source>Aucun</source>
        <translation>Nessuno</translation>
    </message>
    <message>
        <source>Saisir une nouvelle valeur pour remplacer celle de l&apos;hôte. Laissé vide, la valeur de l&apos;hôte est conservée. Elle ne s&apos;efface que sur la machine hôte.</source>
        <translation>Inserisci un nuovo valore per sostituire quello dell&apos;host. Se lasciato vuoto, il valore dell&apos;host viene mantenuto. Si cancella solo sulla macchina host.</translation>
    </message>
    <message>
        <source>Statut</source>
        <translation>Stato</translation>
    </message>
    <message>
        <source>Interroger</source>
        <translation>Interroga</translation>
    </message>
    <message>
        <source>Interrogation...</source>
        <translation>Interrogazione...</translation>
    </message>
    <message>
        <source>Fabricant</source>
        <translation>Produttore</translation>
    </message>
    <message>
        <source>Modèle</source>
        <translation>Modello</translation>
    </message>
    <message>
        <source>Classe PJLink</source>
        <translation>Classe PJLink</translation>
    </message>
    <message>
        <source>Alimentation</source>
        <translation>Alimentazione</translation>
    </message>
    <message>
        <source>Entrée active</source>
        <translation>Ingresso attivo</translation>
    </message>
    <message>
        <source>Shutter/mute</source>
        <translation>Shutter/mute</translation>
    </message>
    <message>
        <source>Lampe(s)</source>
        <translation>Lampada/e</translation>
    </message>
    <message>
        <source>Erreurs</source>
        <translation>Errori</translation>
    </message>
    <message>
        <source>aucune</source>
        <translation>nessuno</translation>
    </message>
    <message>
        <source>Dernière interrogation</source>
        <translation>Ultima interrogazione</translation>
    </message>
    <message>
        <source>Aucune destination saisie pour cette ligne.</source>
        <translation>Nessuna destinazione inserita per questa riga.</translation>
    </message>
    <message>
        <source>Vidéoprojecteur injoignable :</source>
        <translation>Videoproiettore non raggiungibile:</translation>
    </message>
    <message>
        <source>État du vidéoprojecteur</source>
        <translation>Stato del videoproiettore</translation>
    </message>
    <message>
        <source>Vidéoprojecteurs PJLink patchés sur la machine hôte. Les modifications sont envoyées à l&apos;hôte et s&apos;appliquent pour tout le monde.</source>
        <translation>Videoproiettori PJLink in patch sulla macchina host. Le modifiche vengono inviate all&apos;host e valgono per tutti.</translation>
    </message>
    <message>
        <source>Vidéoprojecteurs PJLink patchés. Une cue PJLink choisit l&apos;un d&apos;entre eux et une commande.</source>
        <translation>Videoproiettori PJLink in patch. Una cue PJLink sceglie uno di essi e un comando.</translation>
    </message>
    <message>
        <source>Listes de cues</source>
        <translation>Liste di cue</translation>
    </message>
    <message>
        <source>Renommer</source>
        <translation>Rinomina</translation>
    </message>
    <message>
        <source>Nouvelle cue list</source>
        <translation>Nuova cue list</translation>
    </message>
    <message>
        <source>Suppression impossible</source>
        <translation>Eliminazione impossibile</translation>
    </message>
    <message>
        <source>La cue list principale ne peut pas être supprimée.</source>
        <translation>La cue list principale non può essere eliminata.</translation>
    </message>
    <message>
        <source>Supprimer la cue list</source>
        <translation>Elimina la cue list</translation>
    </message>
    <message>
        <source>Supprimer définitivement « {name} » ?</source>
        <translation>Eliminare definitivamente &quot;{name}&quot;?</translation>
    </message>
    <message>
        <source>(liste courante)</source>
        <translation>(lista corrente)</translation>
    </message>
    <message>
        <source>(introuvable)</source>
        <translation>(non trovata)</translation>
    </message>
    <message>
        <source>Cue list :</source>
        <translation>Cue list:</translation>
    </message>
    <message>
        <source>Sauvegarde des réglages</source>
        <translation>Backup delle impostazioni</translation>
    </message>
    <message>
        <source>Diagnostic</source>
        <translation>Diagnostica</translation>
    </message>
    <message>
        <source>Mode diagnostic avancé</source>
        <translation>Modalità diagnostica avanzata</translation>
    </message>
    <message>
        <source>Sauvegarde automatique</source>
        <translation>Salvataggio automatico</translation>
    </message>
    <message>
        <source>Enregistrer automatiquement le projet après une modification</source>
        <translation>Salva automaticamente il progetto dopo una modifica</translation>
    </message>
    <message>
        <source>Délai après la dernière modification :</source>
        <translation>Attesa dopo l&apos;ultima modifica:</translation>
    </message>
    <message>
        <source>Sauvegarde automatique : {nom}</source>
        <translation>Salvataggio automatico: {nom}</translation>
    </message>
    <message>
        <source>Sauvegarde automatique impossible : {erreur}</source>
        <translation>Salvataggio automatico non riuscito: {erreur}</translation>
    </message>
    <message>
        <source>Confidentialité</source>
        <translation>Privacy</translation>
    </message>
    <message>
        <source>Envoyer des statistiques d&apos;utilisation anonymes</source>
        <translation>Invia statistiche di utilizzo anonime</translation>
    </message>
    <message>
        <source>Une fois par jour au plus, sans aucun identifiant : la version, le système, la langue, l&apos;état de quelques réglages et les types de cues présents dans vos projets. Jamais de nom de projet ni de fichier. Cela nous aide à savoir ce qui sert vraiment.</source>
        <translation>Al massimo una volta al giorno, senza alcun identificativo: la versione, il sistema, la lingua, lo stato di alcune impostazioni e i tipi di cue presenti nei tuoi progetti. Mai nomi di progetti o di file. Ci aiuta a capire cosa serve davvero.</translation>
    </message>
    <message>
        <source>En savoir plus</source>
        <translation>Maggiori informazioni</translation>
    </message>
    <message>
        <source>Enregistre des informations techniques supplémentaires dans les logs (menu ? &gt; Aide &gt; Générer un fichier de diagnostic) en cas de problème réseau ou de coworking. Désactivé par défaut pour ne pas alourdir les logs inutilement - à activer seulement si le support vous le demande, avant de reproduire le problème.</source>
        <translation>Registra informazioni tecniche aggiuntive nei log (menu ? &gt; Aiuto &gt; Genera un file di diagnostica) in caso di problemi di rete o di coworking. Disattivata per impostazione predefinita per non appesantire inutilmente i log: attivala solo se te lo chiede il supporto, prima di riprodurre il problema.</translation>
    </message>
    <message>
        <source>Exporter les réglages...</source>
        <translation>Esporta impostazioni...</translation>
    </message>
    <message>
        <source>Importer les réglages...</source>
        <translation>Importa impostazioni...</translation>
    </message>
    <message>
        <source>Exporter les réglages indépendants du matériel (thème, langue, patchs OSC, serveurs OSC/MCP, raccourcis clavier...) vers un fichier - pour sauvegarder ou migrer vers une autre machine. N&apos;inclut jamais les écrans, cartes son ou surfaces vidéo propres à cette installation.</source>
        <translation>Esporta le impostazioni indipendenti dall&apos;hardware (tema, lingua, patch OSC, server OSC/MCP, scorciatoie da tastiera...) in un file, per fare un backup o migrare su un&apos;altra macchina. Non include mai schermi, schede audio o superfici video specifici di questa installazione.</translation>
    </message>
    <message>
        <source>Exporter les réglages</source>
        <translation>Esporta impostazioni</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Esporta</translation>
    </message>
    <message>
        <source>Réglages exportés.</source>
        <translation>Impostazioni esportate.</translation>
    </message>
    <message>
        <source>Échec de l&apos;export : {error}</source>
        <translation>Esportazione non riuscita: {error}</translation>
    </message>
    <message>
        <source>Importer les réglages</source>
        <translation>Importa impostazioni</translation>
    </message>
    <message>
        <source>Ceci va remplacer les réglages actuels (hors matériel : écrans, cartes son, surfaces vidéo). Continuer ?</source>
        <translation>Le impostazioni attuali verranno sostituite (escluso l&apos;hardware: schermi, schede audio, superfici video). Continuare?</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importa</translation>
    </message>
    <message>
        <source>Réglages importés. Ferme et rouvre les Préférences pour voir les changements.</source>
        <translation>Impostazioni importate. Chiudi e riapri le Preferenze per vedere le modifiche.</translation>
    </message>
    <message>
        <source>Échec de l&apos;import : {error}</source>
        <translation>Importazione non riuscita: {error}</translation>
    </message>
    <message>
        <source>Un clic sur une cue cale aussi le playhead dessus</source>
        <translation>Un clic su una cue vi posiziona anche il playhead</translation>
    </message>
    <message>
        <source>Par défaut, cliquer sur une cue ouvre juste son édition dans l&apos;inspecteur - il faut Set Head ou un double-clic pour caler le playhead dessus. Active cette option pour que le simple clic fasse les deux à la fois.</source>
        <translation>Per impostazione predefinita, un clic su una cue apre solo la sua modifica nell&apos;Inspector: serve Set Head o un doppio clic per posizionarvi il playhead. Attiva questa opzione perché il clic singolo faccia entrambe le cose.</translation>
    </message>
    <message>
        <source>Cue-list</source>
        <translation>Cue list</translation>
    </message>
    <message>
        <source>Grouper la sélection</source>
        <translation>Raggruppa la selezione</translation>
    </message>
    <message>
        <source>Type de groupe :</source>
        <translation>Tipo di gruppo:</translation>
    </message>
    <message>
        <source>Playlist (séquentiel)</source>
        <translation>Playlist (sequenziale)</translation>
    </message>
    <message>
        <source>Simultané (tout en même temps)</source>
        <translation>Simultaneo (tutto insieme)</translation>
    </message>
    <message>
        <source>Groupe</source>
        <translation>Gruppo</translation>
    </message>
    <message>
        <source>Séquence - Mode scène (X1), aller au step</source>
        <translation>Sequenza - Modalità scena (X1), vai allo step</translation>
    </message>
    <message>
        <source>Séquence - Mode prépa (X2), aller au step</source>
        <translation>Sequenza - Modalità preparazione (X2), vai allo step</translation>
    </message>
    <message>
        <source>Submaster - Kill (n°)</source>
        <translation>Submaster - Kill (n.)</translation>
    </message>
    <message>
        <source>Submaster - Niveau (mode phase, 0.0–1.0)</source>
        <translation>Submaster - Livello (modalità fase, 0.0–1.0)</translation>
    </message>
    <message>
        <source>Submaster - Mode (1=Temps, 2=Flash, 3=Inhibit)</source>
        <translation>Submaster - Modalità (1=Tempo, 2=Flash, 3=Inhibit)</translation>
    </message>
    <message>
        <source>Submaster - Solo prioritaire (0/1)</source>
        <translation>Submaster - Solo prioritario (0/1)</translation>
    </message>
    <message>
        <source>Pad - Chiffre (0–9)</source>
        <translation>Pad - Cifra (0–9)</translation>
    </message>
    <message>
        <source>Pad - Point décimal</source>
        <translation>Pad - Punto decimale</translation>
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
        <translation>Pad - Più (+)</translation>
    </message>
    <message>
        <source>Pad - Moins (-)</source>
        <translation>Pad - Meno (-)</translation>
    </message>
    <message>
        <source>Pad - Plus % </source>
        <translation>Pad - Più % </translation>
    </message>
    <message>
        <source>Pad - Moins %</source>
        <translation>Pad - Meno %</translation>
    </message>
    <message>
        <source>Pad - ALL (tout sélectionner)</source>
        <translation>Pad - ALL (seleziona tutto)</translation>
    </message>
    <message>
        <source>Pad - Clone (dupliquer la sélection)</source>
        <translation>Pad - Clone (duplica la selezione)</translation>
    </message>
    <message>
        <source>Pad - Inv (inverser la sélection)</source>
        <translation>Pad - Inv (inverti la selezione)</translation>
    </message>
    <message>
        <source>Pad - Saisie de texte</source>
        <translation>Pad - Inserimento testo</translation>
    </message>
    <message>
        <source>Pad - Update (raccourci Update)</source>
        <translation>Pad - Update (scorciatoia Update)</translation>
    </message>
    <message>
        <source>Pad - Record (raccourci Record)</source>
        <translation>Pad - Record (scorciatoia Record)</translation>
    </message>
    <message>
        <source>Pad - Sélectionner un submaster (n°)</source>
        <translation>Pad - Seleziona un submaster (n.)</translation>
    </message>
    <message>
        <source>Pad - Charger une palette (n°)</source>
        <translation>Pad - Carica una palette (n.)</translation>
    </message>
    <message>
        <source>Pad - Mettre à jour la palette</source>
        <translation>Pad - Aggiorna la palette</translation>
    </message>
    <message>
        <source>Pad - Enregistrer une palette</source>
        <translation>Pad - Registra una palette</translation>
    </message>
    <message>
        <source>Pad - Buffer annulaire suivant</source>
        <translation>Pad - Buffer circolare successivo</translation>
    </message>
    <message>
        <source>Pad - Buffer annulaire précédent</source>
        <translation>Pad - Buffer circolare precedente</translation>
    </message>
    <message>
        <source>Forçage - Freeze (état explicite 0/1)</source>
        <translation>Forzatura - Freeze (stato esplicito 0/1)</translation>
    </message>
    <message>
        <source>Forçage - Blackout (état explicite 0/1)</source>
        <translation>Forzatura - Blackout (stato esplicito 0/1)</translation>
    </message>
    <message>
        <source>Patch - Ouvrir la fenêtre patch</source>
        <translation>Patch - Apri la finestra patch</translation>
    </message>
    <message>
        <source>Patch - Demander un niveau (0–255)</source>
        <translation>Patch - Richiedi un livello (0–255)</translation>
    </message>
    <message>
        <source>Patch - Afficher un niveau (n°)</source>
        <translation>Patch - Mostra un livello (n.)</translation>
    </message>
    <message>
        <source>Patch - Chiffre (0–9)</source>
        <translation>Patch - Cifra (0–9)</translation>
    </message>
    <message>
        <source>Patch - Point décimal</source>
        <translation>Patch - Punto decimale</translation>
    </message>
    <message>
        <source>Patch - Chiffres saisis</source>
        <translation>Patch - Cifre inserite</translation>
    </message>
    <message>
        <source>Patch - Effacer</source>
        <translation>Patch - Cancella</translation>
    </message>
    <message>
        <source>Patch - Plage (THRU)</source>
        <translation>Patch - Intervallo (THRU)</translation>
    </message>
    <message>
        <source>Patch - Suivant</source>
        <translation>Patch - Successivo</translation>
    </message>
    <message>
        <source>Patch - Précédent</source>
        <translation>Patch - Precedente</translation>
    </message>
    <message>
        <source>Patch - Afficher un canal (n°)</source>
        <translation>Patch - Mostra un canale (n.)</translation>
    </message>
    <message>
        <source>Patch - Afficher un dimmer patché (n°)</source>
        <translation>Patch - Mostra un dimmer in patch (n.)</translation>
    </message>
    <message>
        <source>Patch - Basculer dimmer/canal (0/1)</source>
        <translation>Patch - Alterna dimmer/canale (0/1)</translation>
    </message>
    <message>
        <source>Patch - Ajouter un patch</source>
        <translation>Patch - Aggiungi una patch</translation>
    </message>
    <message>
        <source>Patch - Supprimer un patch</source>
        <translation>Patch - Elimina una patch</translation>
    </message>
    <message>
        <source>Patch - Tester un canal (0/1)</source>
        <translation>Patch - Prova un canale (0/1)</translation>
    </message>
    <message>
        <source>Patch - Tester un dimmer (0/1)</source>
        <translation>Patch - Prova un dimmer (0/1)</translation>
    </message>
    <message>
        <source>Device - Paramètre 8 bits (générique)</source>
        <translation>Device - Parametro 8 bit (generico)</translation>
    </message>
    <message>
        <source>Device - Paramètre 16 bits (générique)</source>
        <translation>Device - Parametro 16 bit (generico)</translation>
    </message>
    <message>
        <source>Device - Pan/Tilt (XY, 0.0–1.0 chacun)</source>
        <translation>Device - Pan/Tilt (XY, 0.0–1.0 ciascuno)</translation>
    </message>
    <message>
        <source>N° submaster (à tuer)</source>
        <translation>N. submaster (da killare)</translation>
    </message>
    <message>
        <source>Mode (1–2–3)</source>
        <translation>Modalità (1–2–3)</translation>
    </message>
    <message>
        <source>Solo (0/1)</source>
        <translation>Solo (0/1)</translation>
    </message>
    <message>
        <source>Chiffre (0–9)</source>
        <translation>Cifra (0–9)</translation>
    </message>
    <message>
        <source>Texte</source>
        <translation>Testo</translation>
    </message>
    <message>
        <source>N° de palette</source>
        <translation>N. palette</translation>
    </message>
    <message>
        <source>État (0/1)</source>
        <translation>Stato (0/1)</translation>
    </message>
    <message>
        <source>N°</source>
        <translation>N.</translation>
    </message>
    <message>
        <source>Valeur</source>
        <translation>Valore</translation>
    </message>
    <message>
        <source>N° canal</source>
        <translation>N. canale</translation>
    </message>
    <message>
        <source>N° dimmer</source>
        <translation>N. dimmer</translation>
    </message>
    <message>
        <source>Mode (0/1)</source>
        <translation>Modalità (0/1)</translation>
    </message>
    <message>
        <source>N° device</source>
        <translation>N. device</translation>
    </message>
    <message>
        <source>Chemin paramètre (ex: COLOUR/RED)</source>
        <translation>Percorso parametro (es.: COLOUR/RED)</translation>
    </message>
    <message>
        <source>Valeur (0–255)</source>
        <translation>Valore (0–255)</translation>
    </message>
    <message>
        <source>Valeur (0–65535)</source>
        <translation>Valore (0–65535)</translation>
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
        <translation>Punto selezionato:</translation>
    </message>
    <message>
        <source>✓ Jeton copié dans le presse-papiers</source>
        <translation>✓ Token copiato negli appunti</translation>
    </message>
    <message>
        <source>⚠ Ce protocole n&apos;a ni mot de passe ni chiffrement : toute machine pouvant atteindre ce port peut envoyer des commandes. Désactivez le serveur quand vous ne l&apos;utilisez pas.</source>
        <translation>⚠ Questo protocollo non ha né password né cifratura: qualsiasi macchina in grado di raggiungere questa porta può inviare comandi. Disattiva il server quando non lo usi.</translation>
    </message>
    <message>
        <source>⚠ « Toutes les interfaces » : accessible depuis tout le réseau, pas seulement cette machine. À réserver à un réseau de confiance.</source>
        <translation>⚠ &quot;Tutte le interfacce&quot;: accessibile da tutta la rete, non solo da questa macchina. Da riservare a una rete fidata.</translation>
    </message>
    <message>
        <source>⚠ Ce jeton transite en clair sur le réseau (pas de chiffrement). Désactivez le serveur quand vous ne l&apos;utilisez pas.</source>
        <translation>⚠ Questo token transita in chiaro sulla rete (nessuna cifratura). Disattiva il server quando non lo usi.</translation>
    </message>
    <message>
        <source>Réveil des lucioles...</source>
        <translation>Risveglio delle lucciole...</translation>
    </message>
    <message>
        <source>Dépoussiérage du gaffer...</source>
        <translation>Spolveratura del gaffer...</translation>
    </message>
    <message>
        <source>Négociation avec le projecteur récalcitrant...</source>
        <translation>Trattativa con il proiettore recalcitrante...</translation>
    </message>
    <message>
        <source>Recherche de la télécommande perdue...</source>
        <translation>Ricerca del telecomando perduto...</translation>
    </message>
    <message>
        <source>Câblage anti-spaghetti...</source>
        <translation>Cablaggio anti-spaghetti...</translation>
    </message>
    <message>
        <source>Réassurance du stagiaire...</source>
        <translation>Rassicurazione dello stagista...</translation>
    </message>
    <message>
        <source>Comptage des scotchs au sol...</source>
        <translation>Conteggio dei segni di scotch sul palco...</translation>
    </message>
    <message>
        <source>Vérification qu&apos;il reste du café...</source>
        <translation>Verifica che ci sia ancora caffè...</translation>
    </message>
    <message>
        <source>Chasse aux boucles Larsen...</source>
        <translation>Caccia ai larsen...</translation>
    </message>
    <message>
        <source>Polissage de la boule à facettes...</source>
        <translation>Lucidatura della sfera a specchi...</translation>
    </message>
    <message>
        <source>Négociation avec la prise multiple...</source>
        <translation>Trattativa con la ciabatta...</translation>
    </message>
    <message>
        <source>Recomptage des mousquetons...</source>
        <translation>Riconteggio dei moschettoni...</translation>
    </message>
    <message>
        <source>Réveil du groupe électrogène...</source>
        <translation>Risveglio del gruppo elettrogeno...</translation>
    </message>
    <message>
        <source>Débogage du brouillard artificiel...</source>
        <translation>Debug della macchina del fumo...</translation>
    </message>
    <message>
        <source>Repérage du bouton GO...</source>
        <translation>Individuazione del tasto GO...</translation>
    </message>
    <message>
        <source>Motivation des enceintes...</source>
        <translation>Motivazione delle casse...</translation>
    </message>
    <message>
        <source>Étirage avant le noir salle...</source>
        <translation>Stretching prima del buio in sala...</translation>
    </message>
    <message>
        <source>Vérification des piles de la télécommande...</source>
        <translation>Controllo delle pile del telecomando...</translation>
    </message>
    <message>
        <source>Test du fameux bouton qui grésille...</source>
        <translation>Prova del famoso tasto che frigge...</translation>
    </message>
    <message>
        <source>Réconciliation avec le patch DMX...</source>
        <translation>Riconciliazione con il patch DMX...</translation>
    </message>
    <message>
        <source>Prière pour que le Wi-Fi tienne...</source>
        <translation>Preghiera perché il Wi-Fi regga...</translation>
    </message>
    <message>
        <source>Chasse aux gremlins dans la régie...</source>
        <translation>Caccia ai gremlin in regia...</translation>
    </message>
    <message>
        <source>Calibrage du café du régisseur...</source>
        <translation>Calibrazione del caffè del direttore di scena...</translation>
    </message>
    <message>
        <source>Repassage du plan de feu...</source>
        <translation>Stiratura del piano luci...</translation>
    </message>
    <message>
        <source>Réveil en douceur du vidéoprojecteur...</source>
        <translation>Risveglio dolce del videoproiettore...</translation>
    </message>
    <message>
        <source>Vérification qu&apos;on n&apos;a pas inversé Gauche/Droite...</source>
        <translation>Verifica di non aver invertito Sinistra/Destra...</translation>
    </message>
    <message>
        <source>Recherche du bon adaptateur HDMI...</source>
        <translation>Ricerca dell&apos;adattatore HDMI giusto...</translation>
    </message>
    <message>
        <source>Synchronisation avec la lune...</source>
        <translation>Sincronizzazione con la luna...</translation>
    </message>
    <message>
        <source>Écoute du silence avant le show...</source>
        <translation>Ascolto del silenzio prima dello show...</translation>
    </message>
    <message>
        <source>Dernier tour de blackout...</source>
        <translation>Ultimo giro di blackout...</translation>
    </message>
    <message>
        <source>Envoi d&apos;ondes positives au serveur...</source>
        <translation>Invio di onde positive al server...</translation>
    </message>
    <message>
        <source>Débriefing avec les machinistes...</source>
        <translation>Debriefing con i macchinisti...</translation>
    </message>
    <message>
        <source>Question existentielle : GO ou pas GO...</source>
        <translation>Domanda esistenziale: GO o non GO...</translation>
    </message>
    <message>
        <source>Réglage fin du bouton panique...</source>
        <translation>Regolazione fine del tasto panico...</translation>
    </message>
    <message>
        <source>Vérification que personne n&apos;a débranché...</source>
        <translation>Verifica che nessuno abbia staccato la spina...</translation>
    </message>
    <message>
        <source>Rituel porte-bonheur avant le lever de rideau...</source>
        <translation>Rituale portafortuna prima dell&apos;apertura del sipario...</translation>
    </message>
    <message>
        <source>Chargement du café de secours...</source>
        <translation>Caricamento del caffè di riserva...</translation>
    </message>
    <message>
        <source>OSC actif - {host}:{port}</source>
        <translation>OSC attivo - {host}:{port}</translation>
    </message>
    <message>
        <source>OSC désactivé</source>
        <translation>OSC disattivato</translation>
    </message>
    <message>
        <source>MCP actif - {host}:{port}</source>
        <translation>MCP attivo - {host}:{port}</translation>
    </message>
    <message>
        <source>MCP désactivé</source>
        <translation>MCP disattivato</translation>
    </message>
    <message>
        <source>✓ Jeton régénéré - l&apos;ancien jeton n&apos;est plus valide</source>
        <translation>✓ Token rigenerato - il vecchio token non è più valido</translation>
    </message>
    <message>
        <source>Double-cliquer sur un enfant dans la cue list pour l&apos;éditer.</source>
        <translation>Fai doppio clic su un elemento figlio nella cue list per modificarlo.</translation>
    </message>
    <message>
        <source>Aperçu :</source>
        <translation>Anteprima:</translation>
    </message>
    <message>
        <source>valeurs séparées par des espaces</source>
        <translation>valori separati da spazi</translation>
    </message>
    <message>
        <source>Stopper la cue quand terminé</source>
        <translation>Ferma la cue al termine</translation>
    </message>
    <message>
        <source>Cue cible :</source>
        <translation>Cue target:</translation>
    </message>
    <message>
        <source>Durée :</source>
        <translation>Durata:</translation>
    </message>
    <message>
        <source>Échelle X/Y :</source>
        <translation>Scala X/Y:</translation>
    </message>
    <message>
        <source>Coworking : versions différentes, connexion refusée</source>
        <translation>Coworking: versioni diverse, connessione rifiutata</translation>
    </message>
    <message>
        <source>Coworking : connexion refusée par l&apos;hôte</source>
        <translation>Coworking: connessione rifiutata dall&apos;host</translation>
    </message>
    <message>
        <source>Copier master + 10 canaux → disponible dans le Mixer Routing des cues</source>
        <translation>Copia master + 10 canali → disponibile nel Mixer Routing delle cue</translation>
    </message>
    <message>
        <source>Résolution:</source>
        <translation>Risoluzione:</translation>
    </message>
    <message>
        <source>Bézier</source>
        <translation>Bézier</translation>
    </message>
    <message>
        <source>0.0 = pas de blend  |  1.0 = blend complet sur ce bord</source>
        <translation>0.0 = nessun blend  |  1.0 = blend completo su questo bordo</translation>
    </message>
    <message>
        <source>Empêche le déclenchement accidentel de deux GO consécutifs trop rapprochés.
Si GO est déclenché avant la fin du délai, il est ignoré.</source>
        <translation>Impedisce l&apos;attivazione accidentale di due GO consecutivi troppo ravvicinati.
Se GO viene premuto prima della fine dell&apos;intervallo, viene ignorato.</translation>
    </message>
    <message>
        <source>En mode fondu : le volume descend à -∞ dB et l&apos;opacité à 0
sur la durée configurée, puis tout s&apos;arrête.</source>
        <translation>In modalità dissolvenza: il volume scende a -∞ dB e l&apos;opacità a 0
nella durata impostata, poi tutto si ferma.</translation>
    </message>
    <message>
        <source>Chaque sortie nommée correspond à une interface physique.
Les patch channels lui seront assignés dans l&apos;onglet Patch.</source>
        <translation>Ogni uscita con nome corrisponde a un&apos;interfaccia fisica.
I patch channel le verranno assegnati nella scheda Patch.</translation>
    </message>
    <message>
        <source>(Sortie par défaut du système)</source>
        <translation>(Uscita predefinita di sistema)</translation>
    </message>
    <message>
        <source>Cocher pour router un canal patch vers une sortie audio.</source>
        <translation>Seleziona per instradare un canale patch verso un&apos;uscita audio.</translation>
    </message>
    <message>
        <source>Nommez chaque sortie physique.
Les surfaces y feront référence par ce nom.</source>
        <translation>Assegna un nome a ogni uscita fisica.
Le superfici vi faranno riferimento con questo nome.</translation>
    </message>
    <message>
        <source>Écran 0</source>
        <translation>Schermo 0</translation>
    </message>
    <message>
        <source>Écran {n} (non connecté)</source>
        <translation>Schermo {n} (non collegato)</translation>
    </message>
    <message>
        <source>Interface {n} (indisponible)</source>
        <translation>Interfaccia {n} (non disponibile)</translation>
    </message>
    <message>
        <source>Tester le patch sélectionné</source>
        <translation>Prova la patch selezionata</translation>
    </message>
    <message>
        <source>Serveur OSC entrant (contrôle distant)</source>
        <translation>Server OSC in ingresso (controllo remoto)</translation>
    </message>
    <message>
        <source>Adresses reçues :
  /tvx/go  /tvx/stop  /tvx/pause  /tvx/resume
  /tvx/next  /tvx/prev
  /tvx/cue/go [num]  /tvx/cue/stop [num]</source>
        <translation>Indirizzi ricevuti:
  /tvx/go  /tvx/stop  /tvx/pause  /tvx/resume
  /tvx/next  /tvx/prev
  /tvx/cue/go [num]  /tvx/cue/stop [num]</translation>
    </message>
    <message>
        <source>Ports MIDI de sortie - pour les cues MIDI (4 max)</source>
        <translation>Porte MIDI di uscita - per le cue MIDI (max 4)</translation>
    </message>
    <message>
        <source>(désactivé)</source>
        <translation>(disattivato)</translation>
    </message>
    <message>
        <source>Actualiser les ports de sortie</source>
        <translation>Aggiorna le porte di uscita</translation>
    </message>
    <message>
        <source>Ports MIDI d&apos;entrée - contrôle du logiciel (4 max)</source>
        <translation>Porte MIDI di ingresso - controllo del software (max 4)</translation>
    </message>
    <message>
        <source>Actualiser les ports d&apos;entrée</source>
        <translation>Aggiorna le porte di ingresso</translation>
    </message>
    <message>
        <source>Ces ports reçoivent les commandes MIDI (raccourcis MIDI, console de sortie).
Ouverts automatiquement au démarrage.</source>
        <translation>Queste porte ricevono i comandi MIDI (scorciatoie MIDI, console di uscita).
Aperte automaticamente all&apos;avvio.</translation>
    </message>
    <message>
        <source>Cliquer &apos;MIDI Learn&apos; puis envoyer un message CC ou Note depuis votre contrôleur.</source>
        <translation>Fai clic su &apos;MIDI Learn&apos;, poi invia un messaggio CC o Note dal tuo controller.</translation>
    </message>
    <message>
        <source>1 = actif, 0 = coupé</source>
        <translation>1 = attivo, 0 = disattivato</translation>
    </message>
    <message>
        <source>1 = actif, 0 = mute</source>
        <translation>1 = attivo, 0 = mute</translation>
    </message>
    <message>
        <source>1 = activer, 0 = off</source>
        <translation>1 = attiva, 0 = off</translation>
    </message>
    <message>
        <source>1 = appui, 0 = relâche</source>
        <translation>1 = premuto, 0 = rilasciato</translation>
    </message>
    <message>
        <source>1 = blackout, 0 = restaurer</source>
        <translation>1 = blackout, 0 = ripristina</translation>
    </message>
    <message>
        <source>1 = bypassée, 0 = active</source>
        <translation>1 = in bypass, 0 = attivo</translation>
    </message>
    <message>
        <source>1 = flash, 0 = off</source>
        <translation>1 = flash, 0 = off</translation>
    </message>
    <message>
        <source>1 = mute actif, 0 = off</source>
        <translation>1 = mute attivo, 0 = off</translation>
    </message>
    <message>
        <source>1 = visible, 0 = masquée</source>
        <translation>1 = visibile, 0 = nascosta</translation>
    </message>
    <message>
        <source>Activer/désactiver un groupe de mute</source>
        <translation>Attiva/disattiva un gruppo di mute</translation>
    </message>
    <message>
        <source>Afficher/masquer une source</source>
        <translation>Mostra/nascondi una sorgente</translation>
    </message>
    <message>
        <source>Aller à une cue d&apos;un playback</source>
        <translation>Vai a una cue di un playback</translation>
    </message>
    <message>
        <source>Arrêter cue</source>
        <translation>Ferma cue</translation>
    </message>
    <message>
        <source>Arrêter l&apos;enregistrement</source>
        <translation>Ferma la registrazione</translation>
    </message>
    <message>
        <source>Arrêter le média de la layer sélectionnée</source>
        <translation>Ferma il media del layer selezionato</translation>
    </message>
    <message>
        <source>Arrêter le stream</source>
        <translation>Ferma lo stream</translation>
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
        <translation>Blackout generale (DBO)</translation>
    </message>
    <message>
        <source>Bouton d&apos;executor (appui)</source>
        <translation>Tasto dell&apos;executor (pressione)</translation>
    </message>
    <message>
        <source>Bouton d&apos;executor (relâche)</source>
        <translation>Tasto dell&apos;executor (rilascio)</translation>
    </message>
    <message>
        <source>Bus (2 chiffres : 01-16)</source>
        <translation>Bus (2 cifre: 01-16)</translation>
    </message>
    <message>
        <source>Bus Mix (1-6)</source>
        <translation>Bus Mix (1-6)</translation>
    </message>
    <message>
        <source>Bypasser/rétablir une layer</source>
        <translation>Metti in bypass/ripristina un layer</translation>
    </message>
    <message>
        <source>Canal</source>
        <translation>Canale</translation>
    </message>
    <message>
        <source>Canal (2 chiffres : 01-32)</source>
        <translation>Canale (2 cifre: 01-32)</translation>
    </message>
    <message>
        <source>Canal d&apos;entrée (1-16)</source>
        <translation>Canale di ingresso (1-16)</translation>
    </message>
    <message>
        <source>Case</source>
        <translation>Cella</translation>
    </message>
    <message>
        <source>Changer de scène (par index)</source>
        <translation>Cambia scena (per indice)</translation>
    </message>
    <message>
        <source>Changer de scène (par nom)</source>
        <translation>Cambia scena (per nome)</translation>
    </message>
    <message>
        <source>Charger une cue (sans démarrer)</source>
        <translation>Carica una cue (senza avviarla)</translation>
    </message>
    <message>
        <source>Circuit - Niveau (0–255)</source>
        <translation>Circuito - Livello (0–255)</translation>
    </message>
    <message>
        <source>Clip</source>
        <translation>Clip</translation>
    </message>
    <message>
        <source>Colonne</source>
        <translation>Colonna</translation>
    </message>
    <message>
        <source>Colonne précédente</source>
        <translation>Colonna precedente</translation>
    </message>
    <message>
        <source>Colonne suivante</source>
        <translation>Colonna successiva</translation>
    </message>
    <message>
        <source>Commande MA (ex : Go+ Executor 201)</source>
        <translation>Comando MA (es.: Go+ Executor 201)</translation>
    </message>
    <message>
        <source>Couper/rétablir le son d&apos;une source</source>
        <translation>Attiva/disattiva l&apos;audio di una sorgente</translation>
    </message>
    <message>
        <source>Couper/rétablir un bus Mix</source>
        <translation>Attiva/disattiva il mute di un bus Mix</translation>
    </message>
    <message>
        <source>Couper/rétablir un canal d&apos;entrée</source>
        <translation>Attiva/disattiva il mute di un canale di ingresso</translation>
    </message>
    <message>
        <source>Cue précédente</source>
        <translation>Cue precedente</translation>
    </message>
    <message>
        <source>Cue suivante</source>
        <translation>Cue successiva</translation>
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
        <translation>Durata (ms)</translation>
    </message>
    <message>
        <source>Déclencher un clip</source>
        <translation>Avvia una clip</translation>
    </message>
    <message>
        <source>Déclencher une colonne</source>
        <translation>Avvia una colonna</translation>
    </message>
    <message>
        <source>Démarrer cue</source>
        <translation>Avvia cue</translation>
    </message>
    <message>
        <source>Démarrer l&apos;enregistrement</source>
        <translation>Avvia la registrazione</translation>
    </message>
    <message>
        <source>Démarrer le stream</source>
        <translation>Avvia lo stream</translation>
    </message>
    <message>
        <source>Démuter un canal</source>
        <translation>Togli il mute a un canale</translation>
    </message>
    <message>
        <source>Execute (grille 1-10)</source>
        <translation>Execute (griglia 1-10)</translation>
    </message>
    <message>
        <source>Executor (1-10)</source>
        <translation>Executor (1-10)</translation>
    </message>
    <message>
        <source>Executor (ex : 101)</source>
        <translation>Executor (es.: 101)</translation>
    </message>
    <message>
        <source>Executor (ex : 201)</source>
        <translation>Executor (es.: 201)</translation>
    </message>
    <message>
        <source>Fader (1-30)</source>
        <translation>Fader (1-30)</translation>
    </message>
    <message>
        <source>Fader Main stéréo</source>
        <translation>Fader Main stereo</translation>
    </message>
    <message>
        <source>Fader d&apos;executor</source>
        <translation>Fader dell&apos;executor</translation>
    </message>
    <message>
        <source>Fader d&apos;un DCA</source>
        <translation>Fader di un DCA</translation>
    </message>
    <message>
        <source>Fader d&apos;un bus de mix</source>
        <translation>Fader di un bus mix</translation>
    </message>
    <message>
        <source>Fader d&apos;un canal</source>
        <translation>Fader di un canale</translation>
    </message>
    <message>
        <source>Flash (pleine intensité) d&apos;un canal</source>
        <translation>Flash (piena intensità) di un canale</translation>
    </message>
    <message>
        <source>Flash d&apos;un fader playback</source>
        <translation>Flash di un fader playback</translation>
    </message>
    <message>
        <source>Flash d&apos;un playback</source>
        <translation>Flash di un playback</translation>
    </message>
    <message>
        <source>GO</source>
        <translation>GO</translation>
    </message>
    <message>
        <source>GO (cue suivante)</source>
        <translation>GO (cue successiva)</translation>
    </message>
    <message>
        <source>GO sur cue numérotée</source>
        <translation>GO su cue numerata</translation>
    </message>
    <message>
        <source>GO sur un cuelist</source>
        <translation>GO su una cuelist</translation>
    </message>
    <message>
        <source>GO sur un executor</source>
        <translation>GO su un executor</translation>
    </message>
    <message>
        <source>GO sur un fader playback</source>
        <translation>GO su un fader playback</translation>
    </message>
    <message>
        <source>GO sur un playback</source>
        <translation>GO su un playback</translation>
    </message>
    <message>
        <source>GO sur une cue précise (cuelist.cue)</source>
        <translation>GO su una cue precisa (cuelist.cue)</translation>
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
        <translation>Grand Master - Relativo (-255–+255)</translation>
    </message>
    <message>
        <source>Grille (1-10)</source>
        <translation>Griglia (1-10)</translation>
    </message>
    <message>
        <source>Groupe de mute (1-6)</source>
        <translation>Gruppo di mute (1-6)</translation>
    </message>
    <message>
        <source>Halt sur un cuelist</source>
        <translation>Halt su una cuelist</translation>
    </message>
    <message>
        <source>ID de cue</source>
        <translation>ID della cue</translation>
    </message>
    <message>
        <source>Index de colonne</source>
        <translation>Indice di colonna</translation>
    </message>
    <message>
        <source>Index de la scène (1 = première)</source>
        <translation>Indice della scena (1 = prima)</translation>
    </message>
    <message>
        <source>Index de layer</source>
        <translation>Indice del layer</translation>
    </message>
    <message>
        <source>Index de step</source>
        <translation>Indice dello step</translation>
    </message>
    <message>
        <source>Intensité (0–1)</source>
        <translation>Intensità (0–1)</translation>
    </message>
    <message>
        <source>Intensité canal</source>
        <translation>Intensità canale</translation>
    </message>
    <message>
        <source>Intensité de groupe</source>
        <translation>Intensità del gruppo</translation>
    </message>
    <message>
        <source>Lancer macro</source>
        <translation>Avvia macro</translation>
    </message>
    <message>
        <source>Lancer scène</source>
        <translation>Avvia scena</translation>
    </message>
    <message>
        <source>Lancer un preset</source>
        <translation>Avvia un preset</translation>
    </message>
    <message>
        <source>Lancer une colonne (par index)</source>
        <translation>Avvia una colonna (per indice)</translation>
    </message>
    <message>
        <source>Lancer une cue</source>
        <translation>Avvia una cue</translation>
    </message>
    <message>
        <source>Lancer/arrêter une colonne (par index)</source>
        <translation>Avvia/ferma una colonna (per indice)</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>Layer</translation>
    </message>
    <message>
        <source>Lecture média</source>
        <translation>Riproduzione media</translation>
    </message>
    <message>
        <source>Ligne de commande (tout faire)</source>
        <translation>Riga di comando (qualsiasi azione)</translation>
    </message>
    <message>
        <source>Liste de cues</source>
        <translation>Lista di cue</translation>
    </message>
    <message>
        <source>Macro - Arrêter (n° ou -1 pour toutes)</source>
        <translation>Macro - Ferma (n. o -1 per tutte)</translation>
    </message>
    <message>
        <source>Macro - Exécuter</source>
        <translation>Macro - Esegui</translation>
    </message>
    <message>
        <source>Mettre en pause le média de la layer sélectionnée</source>
        <translation>Metti in pausa il media del layer selezionato</translation>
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
        <translation>Metti in mute un canale</translation>
    </message>
    <message>
        <source>Muter/démuter un bus de mix</source>
        <translation>Attiva/disattiva il mute di un bus mix</translation>
    </message>
    <message>
        <source>Niveau (0-100)</source>
        <translation>Livello (0-100)</translation>
    </message>
    <message>
        <source>Niveau (0-1000)</source>
        <translation>Livello (0-1000)</translation>
    </message>
    <message>
        <source>Niveau (0-255)</source>
        <translation>Livello (0-255)</translation>
    </message>
    <message>
        <source>Niveau (0.0-1.0)</source>
        <translation>Livello (0.0-1.0)</translation>
    </message>
    <message>
        <source>Niveau (0.0–1.0)</source>
        <translation>Livello (0.0–1.0)</translation>
    </message>
    <message>
        <source>Niveau (0–100)</source>
        <translation>Livello (0–100)</translation>
    </message>
    <message>
        <source>Niveau (0–255)</source>
        <translation>Livello (0–255)</translation>
    </message>
    <message>
        <source>Niveau (dB : -90 à +10)</source>
        <translation>Livello (dB: da -90 a +10)</translation>
    </message>
    <message>
        <source>Niveau (dB×100, -32768 = -∞, 1000 = +10dB)</source>
        <translation>Livello (dB×100, -32768 = -∞, 1000 = +10dB)</translation>
    </message>
    <message>
        <source>Niveau d&apos;un executor</source>
        <translation>Livello di un executor</translation>
    </message>
    <message>
        <source>Niveau d&apos;un fader playback</source>
        <translation>Livello di un fader playback</translation>
    </message>
    <message>
        <source>Niveau d&apos;un playback</source>
        <translation>Livello di un playback</translation>
    </message>
    <message>
        <source>Niveau de cue</source>
        <translation>Livello della cue</translation>
    </message>
    <message>
        <source>Niveau du Grand Master</source>
        <translation>Livello del Grand Master</translation>
    </message>
    <message>
        <source>Niveau du fader d&apos;un bus Mix (aux/monitor)</source>
        <translation>Livello del fader di un bus Mix (aux/monitor)</translation>
    </message>
    <message>
        <source>Niveau du fader d&apos;un canal d&apos;entrée</source>
        <translation>Livello del fader di un canale di ingresso</translation>
    </message>
    <message>
        <source>Niveau master</source>
        <translation>Livello master</translation>
    </message>
    <message>
        <source>Niveau submaster</source>
        <translation>Livello submaster</translation>
    </message>
    <message>
        <source>Nom de la scène</source>
        <translation>Nome della scena</translation>
    </message>
    <message>
        <source>Nom de la source</source>
        <translation>Nome della sorgente</translation>
    </message>
    <message>
        <source>Nom de la source média</source>
        <translation>Nome della sorgente media</translation>
    </message>
    <message>
        <source>Numéro de cue</source>
        <translation>Numero di cue</translation>
    </message>
    <message>
        <source>Position du playhead</source>
        <translation>Posizione del playhead</translation>
    </message>
    <message>
        <source>Pre-wait (attente avant lancement)</source>
        <translation>Pre-wait (attesa prima dell&apos;avvio)</translation>
    </message>
    <message>
        <source>Post-wait (attente après fin)</source>
        <translation>Post-wait (attesa dopo la fine)</translation>
    </message>
    <message>
        <source>Auto-follow (enchaîne à la fin de la cue)</source>
        <translation>Auto-follow (concatena alla fine della cue)</translation>
    </message>
    <message>
        <source>Auto-continue (enchaîne au lancement de la cue)</source>
        <translation>Auto-continue (concatena all&apos;avvio della cue)</translation>
    </message>
    <message>
        <source>Numéro de cuelist</source>
        <translation>Numero di cuelist</translation>
    </message>
    <message>
        <source>Numéro de groupe</source>
        <translation>Numero di gruppo</translation>
    </message>
    <message>
        <source>Numéro de macro</source>
        <translation>Numero di macro</translation>
    </message>
    <message>
        <source>Numéro de preset</source>
        <translation>Numero di preset</translation>
    </message>
    <message>
        <source>Numéro de scène</source>
        <translation>Numero di scena</translation>
    </message>
    <message>
        <source>Numéro de scène (0-99)</source>
        <translation>Numero di scena (0-99)</translation>
    </message>
    <message>
        <source>Numéro submaster</source>
        <translation>Numero submaster</translation>
    </message>
    <message>
        <source>N° book (1–63)</source>
        <translation>N. book (1–63)</translation>
    </message>
    <message>
        <source>N° circuit (1–512)</source>
        <translation>N. circuito (1–512)</translation>
    </message>
    <message>
        <source>N° de cue</source>
        <translation>N. cue</translation>
    </message>
    <message>
        <source>N° de cue (0-99)</source>
        <translation>N. cue (0-99)</translation>
    </message>
    <message>
        <source>N° de macro</source>
        <translation>N. macro</translation>
    </message>
    <message>
        <source>N° de macro (-1 = toutes)</source>
        <translation>N. macro (-1 = tutte)</translation>
    </message>
    <message>
        <source>N° de scène (0-99)</source>
        <translation>N. scena (0-99)</translation>
    </message>
    <message>
        <source>N° de snippet (0-99)</source>
        <translation>N. snippet (0-99)</translation>
    </message>
    <message>
        <source>N° submaster</source>
        <translation>N. submaster</translation>
    </message>
    <message>
        <source>Opacité (0.0-1.0)</source>
        <translation>Opacità (0.0-1.0)</translation>
    </message>
    <message>
        <source>Opacité d&apos;une layer</source>
        <translation>Opacità di un layer</translation>
    </message>
    <message>
        <source>Opacité de la layer sélectionnée</source>
        <translation>Opacità del layer selezionato</translation>
    </message>
    <message>
        <source>Pad - Basculer vers registre PRÉPA (X2)</source>
        <translation>Pad - Passa al registro PRÉPA (X2)</translation>
    </message>
    <message>
        <source>Pad - Basculer vers registre SCENE (X1)</source>
        <translation>Pad - Passa al registro SCENE (X1)</translation>
    </message>
    <message>
        <source>Pad - Blackout (bascule)</source>
        <translation>Pad - Blackout (commuta)</translation>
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
        <translation>Pad - Freeze (commuta)</translation>
    </message>
    <message>
        <source>Pad - Full (niveau plein)</source>
        <translation>Pad - Full (livello pieno)</translation>
    </message>
    <message>
        <source>Pad - GO (séquence courante)</source>
        <translation>Pad - GO (sequenza corrente)</translation>
    </message>
    <message>
        <source>Pad - Highlight (bascule)</source>
        <translation>Pad - Highlight (commuta)</translation>
    </message>
    <message>
        <source>Pad - Niveau en % (0–100)</source>
        <translation>Pad - Livello in % (0–100)</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Pagina</translation>
    </message>
    <message>
        <source>Pan (0.0=G, 0.5=C, 1.0=D)</source>
        <translation>Pan (0.0=S, 0.5=C, 1.0=D)</translation>
    </message>
    <message>
        <source>Pan d&apos;un canal</source>
        <translation>Pan di un canale</translation>
    </message>
    <message>
        <source>Panic (Stop All)</source>
        <translation>Panic (Stop All)</translation>
    </message>
    <message>
        <source>Pause (effets audio en decay naturel)</source>
        <translation>Pausa (effetti audio in decay naturale)</translation>
    </message>
    <message>
        <source>Pause / Reprendre</source>
        <translation>Pausa / Riprendi</translation>
    </message>
    <message>
        <source>Pause d&apos;une cue précise</source>
        <translation>Pausa di una cue precisa</translation>
    </message>
    <message>
        <source>Pause média</source>
        <translation>Pausa media</translation>
    </message>
    <message>
        <source>Pause sur un fader playback</source>
        <translation>Pausa su un fader playback</translation>
    </message>
    <message>
        <source>Pause sur un playback</source>
        <translation>Pausa su un playback</translation>
    </message>
    <message>
        <source>Piste (0=toutes)</source>
        <translation>Traccia (0=tutte)</translation>
    </message>
    <message>
        <source>Playback (1-10)</source>
        <translation>Playback (1-10)</translation>
    </message>
    <message>
        <source>Position fader (0–255)</source>
        <translation>Posizione fader (0–255)</translation>
    </message>
    <message>
        <source>Position playback</source>
        <translation>Posizione playback</translation>
    </message>
    <message>
        <source>Position xfade (0–255)</source>
        <translation>Posizione xfade (0–255)</translation>
    </message>
    <message>
        <source>Pourcentage (0–100)</source>
        <translation>Percentuale (0–100)</translation>
    </message>
    <message>
        <source>Prévisualiser cue</source>
        <translation>Anteprima cue</translation>
    </message>
    <message>
        <source>Rappeler un snippet</source>
        <translation>Richiama uno snippet</translation>
    </message>
    <message>
        <source>Rappeler une cue console</source>
        <translation>Richiama una cue della console</translation>
    </message>
    <message>
        <source>Rappeler une scène</source>
        <translation>Richiama una scena</translation>
    </message>
    <message>
        <source>Rappeler une scène (banque A)</source>
        <translation>Richiama una scena (banco A)</translation>
    </message>
    <message>
        <source>Rappeler une scène (banque B)</source>
        <translation>Richiama una scena (banco B)</translation>
    </message>
    <message>
        <source>Release d&apos;un playback</source>
        <translation>Release di un playback</translation>
    </message>
    <message>
        <source>Release sur un cuelist</source>
        <translation>Release su una cuelist</translation>
    </message>
    <message>
        <source>Relâcher un groupe (override)</source>
        <translation>Rilascia un gruppo (override)</translation>
    </message>
    <message>
        <source>Reprendre</source>
        <translation>Riprendi</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>Resume sur un cuelist</source>
        <translation>Resume su una cuelist</translation>
    </message>
    <message>
        <source>Régler le BPM</source>
        <translation>Imposta il BPM</translation>
    </message>
    <message>
        <source>Scène précédente</source>
        <translation>Scena precedente</translation>
    </message>
    <message>
        <source>Scène suivante</source>
        <translation>Scena successiva</translation>
    </message>
    <message>
        <source>Stop (coupe tout immédiatement)</source>
        <translation>Stop (interrompe tutto immediatamente)</translation>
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
        <translation>Stop cue numerata</translation>
    </message>
    <message>
        <source>Stop média</source>
        <translation>Stop media</translation>
    </message>
    <message>
        <source>Submaster - Flash (0=relâche, 255=flash)</source>
        <translation>Submaster - Flash (0=rilascio, 255=flash)</translation>
    </message>
    <message>
        <source>Submaster - Kill all</source>
        <translation>Submaster - Kill all</translation>
    </message>
    <message>
        <source>Submaster - Master général (0–255)</source>
        <translation>Submaster - Master generale (0–255)</translation>
    </message>
    <message>
        <source>Submaster - Niveau (0–255)</source>
        <translation>Submaster - Livello (0–255)</translation>
    </message>
    <message>
        <source>Submaster - Sélectionner book (1–63)</source>
        <translation>Submaster - Seleziona book (1–63)</translation>
    </message>
    <message>
        <source>Sélectionner une layer (par index)</source>
        <translation>Seleziona un layer (per indice)</translation>
    </message>
    <message>
        <source>Séquence - Aller au step (index)</source>
        <translation>Sequenza - Vai allo step (indice)</translation>
    </message>
    <message>
        <source>Séquence - Aller à la cue (ID)</source>
        <translation>Sequenza - Vai alla cue (ID)</translation>
    </message>
    <message>
        <source>Séquence - Charger cue X2 et GO</source>
        <translation>Sequenza - Carica cue X2 e GO</translation>
    </message>
    <message>
        <source>Séquence - Crossfade (0–255)</source>
        <translation>Sequenza - Crossfade (0–255)</translation>
    </message>
    <message>
        <source>Séquence - Fader X1 Scene (0–255)</source>
        <translation>Sequenza - Fader X1 Scena (0–255)</translation>
    </message>
    <message>
        <source>Séquence - Fader X2 Prépa (0–255)</source>
        <translation>Sequenza - Fader X2 Preparazione (0–255)</translation>
    </message>
    <message>
        <source>Séquence - GO</source>
        <translation>Sequenza - GO</translation>
    </message>
    <message>
        <source>Séquence - GO BACK</source>
        <translation>Sequenza - GO BACK</translation>
    </message>
    <message>
        <source>Séquence - Master de scène (0–255)</source>
        <translation>Sequenza - Master di scena (0–255)</translation>
    </message>
    <message>
        <source>Séquence - Pause / Reprendre</source>
        <translation>Sequenza - Pausa / Riprendi</translation>
    </message>
    <message>
        <source>Séquence - Step précédent</source>
        <translation>Sequenza - Step precedente</translation>
    </message>
    <message>
        <source>Séquence - Step suivant</source>
        <translation>Sequenza - Step successivo</translation>
    </message>
    <message>
        <source>Tap tempo</source>
        <translation>Tap tempo</translation>
    </message>
    <message>
        <source>Transition (type + durée)</source>
        <translation>Transizione (tipo + durata)</translation>
    </message>
    <message>
        <source>Type (Fade, Cut, Stinger...)</source>
        <translation>Type (Fade, Cut, Stinger...)</translation>
    </message>
    <message>
        <source>Vider une layer</source>
        <translation>Svuota un layer</translation>
    </message>
    <message>
        <source>Volume d&apos;une source</source>
        <translation>Volume di una sorgente</translation>
    </message>
    <message>
        <source>cuelist.cue (ex : 1.5)</source>
        <translation>cuelist.cue (es.: 1.5)</translation>
    </message>
    <message>
        <source>Démarrage</source>
        <translation>Avvio</translation>
    </message>
    <message>
        <source>  Nouveau Torvaline</source>
        <translation>  Nuovo Torvaline</translation>
    </message>
    <message>
        <source>Créer un projet vide</source>
        <translation>Crea un progetto vuoto</translation>
    </message>
    <message>
        <source>  Ouvrir un projet</source>
        <translation>  Apri un progetto</translation>
    </message>
    <message>
        <source>Parcourir les fichiers .tvx</source>
        <translation>Sfoglia i file .tvx</translation>
    </message>
    <message>
        <source>Projets récents</source>
        <translation>Progetti recenti</translation>
    </message>
    <message>
        <source>Aucun projet récent</source>
        <translation>Nessun progetto recente</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Mise à jour disponible</source>
        <translation>Aggiornamento disponibile</translation>
    </message>
    <message>
        <source>Télécharger</source>
        <translation>Scarica</translation>
    </message>
    <message>
        <source>Ouvrir un projet Torvaline</source>
        <translation>Apri un progetto Torvaline</translation>
    </message>
    <message>
        <source>Torvaline (*.tvx);;Tous les fichiers (*)</source>
        <translation>Torvaline (*.tvx);;Tutti i file (*)</translation>
    </message>
    <message>
        <source>Prêt</source>
        <translation>Pronto</translation>
    </message>
    <message>
        <source>Fichier</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Nouveau projet</source>
        <translation>Nuovo progetto</translation>
    </message>
    <message>
        <source>Ouvrir...</source>
        <translation>Apri...</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Enregistrer sous...</source>
        <translation>Salva con nome...</translation>
    </message>
    <message>
        <source>Aide</source>
        <translation>Aiuto</translation>
    </message>
    <message>
        <source>LICENCE</source>
        <translation>LICENZA</translation>
    </message>
    <message>
        <source>LICENCES TIERCES</source>
        <translation>LICENZE DI TERZE PARTI</translation>
    </message>
    <message>
        <source>Voir les journaux</source>
        <translation>Mostra i log</translation>
    </message>
    <message>
        <source>À propos de Torvaline</source>
        <translation>Informazioni su Torvaline</translation>
    </message>
    <message>
        <source>Placer le playhead</source>
        <translation>Posiziona il playhead</translation>
    </message>
    <message>
        <source>Verrouiller le déplacement des cues (drag &amp; drop)</source>
        <translation>Blocca lo spostamento delle cue (drag &amp; drop)</translation>
    </message>
    <message>
        <source>Inspector</source>
        <translation>Inspector</translation>
    </message>
    <message>
        <source>Afficher / Masquer l&apos;inspector (Ctrl+I)</source>
        <translation>Mostra / Nascondi l&apos;Inspector (Ctrl+I)</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferenze</translation>
    </message>
    <message>
        <source>Préférences</source>
        <translation>Preferenze</translation>
    </message>
    <message>
        <source>Console de sortie générale (Master + 10 canaux)</source>
        <translation>Console di uscita generale (Master + 10 canali)</translation>
    </message>
    <message>
        <source>Moniteur de prévisualisation vidéo</source>
        <translation>Monitor di anteprima video</translation>
    </message>
    <message>
        <source>Erreur</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir:</source>
        <translation>Impossibile aprire:</translation>
    </message>
    <message>
        <source>Enregistrer sous</source>
        <translation>Salva con nome</translation>
    </message>
    <message>
        <source>Créer un bundle...</source>
        <translation>Crea un bundle...</translation>
    </message>
    <message>
        <source>Créer un bundle</source>
        <translation>Crea un bundle</translation>
    </message>
    <message>
        <source>Nommer le bundle :</source>
        <translation>Nome del bundle:</translation>
    </message>
    <message>
        <source>Nom du dossier :</source>
        <translation>Nome della cartella:</translation>
    </message>
    <message>
        <source>Nom du fichier .tvx :</source>
        <translation>Nome del file .tvx:</translation>
    </message>
    <message>
        <source>Créer</source>
        <translation>Crea</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Commandes OSC</source>
        <translation>Comandi OSC</translation>
    </message>
    <message>
        <source>Envoyer les commandes en UDP à {adresse}.</source>
        <translation>Invia i comandi in UDP a {adresse}.</translation>
    </message>
    <message>
        <source>Liste lisible aussi en OSC Query : {url}</source>
        <translation>Elenco leggibile anche in OSC Query: {url}</translation>
    </message>
    <message>
        <source>Le serveur OSC entrant est arrêté : l&apos;activer dans Préférences &gt; OSC.</source>
        <translation>Il server OSC in ingresso è fermo: attivalo in Preferenze &gt; OSC.</translation>
    </message>
    <message>
        <source>Il n&apos;écoute que sur cet ordinateur : pour piloter depuis le réseau, choisir une autre interface dans Préférences &gt; OSC.</source>
        <translation>È in ascolto solo su questo computer: per il controllo dalla rete, scegli un&apos;altra interfaccia in Preferenze &gt; OSC.</translation>
    </message>
    <message>
        <source>Accepter aussi l&apos;OSC en TCP</source>
        <translation>Accetta anche OSC via TCP</translation>
    </message>
    <message>
        <source>Désactivé par défaut. À activer pour un contrôleur qui n&apos;envoie qu&apos;en TCP : même numéro de port que l&apos;UDP, les deux encadrements TCP (OSC 1.0 et OSC 1.1 SLIP) sont reconnus automatiquement.</source>
        <translation>Disattivato per impostazione predefinita. Da attivare per un controller che invia solo in TCP: stesso numero di porta dell&apos;UDP, i due framing TCP (OSC 1.0 e OSC 1.1 SLIP) vengono riconosciuti automaticamente.</translation>
    </message>
    <message>
        <source>UDP uniquement</source>
        <translation>Solo UDP</translation>
    </message>
    <message>
        <source>UDP et TCP</source>
        <translation>UDP e TCP</translation>
    </message>
    <message>
        <source>UDP uniquement (TCP indisponible : {raison})</source>
        <translation>Solo UDP (TCP non disponibile: {raison})</translation>
    </message>
    <message>
        <source>Transport : {etat}</source>
        <translation>Trasporto: {etat}</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>Indirizzo</translation>
    </message>
    <message>
        <source>Argument</source>
        <translation>Argomento</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descrizione</translation>
    </message>
    <message>
        <source>Exemple</source>
        <translation>Esempio</translation>
    </message>
    <message>
        <source>numéro de cue</source>
        <translation>numero di cue</translation>
    </message>
    <message>
        <source>aucun</source>
        <translation>nessuno</translation>
    </message>
    <message>
        <source>Réglages OSC...</source>
        <translation>Impostazioni OSC...</translation>
    </message>
    <message>
        <source>GO - avancer le playhead</source>
        <translation>GO - avanza il playhead</translation>
    </message>
    <message>
        <source>Reprendre la lecture</source>
        <translation>Riprendi la riproduzione</translation>
    </message>
    <message>
        <source>Cue suivante (playhead +1)</source>
        <translation>Cue successiva (playhead +1)</translation>
    </message>
    <message>
        <source>Cue précédente (playhead -1)</source>
        <translation>Cue precedente (playhead -1)</translation>
    </message>
    <message>
        <source>GO sur la cue numérotée</source>
        <translation>GO sulla cue numerata</translation>
    </message>
    <message>
        <source>Stop la cue numérotée</source>
        <translation>Stop della cue numerata</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>À propos</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>  Next: -- (fin)</source>
        <translation>  Prossimo: -- (fine)</translation>
    </message>
    <message>
        <source>Aucune cue sélectionnée</source>
        <translation>Nessuna cue selezionata</translation>
    </message>
    <message>
        <source>Identité</source>
        <translation>Identità</translation>
    </message>
    <message>
        <source>Numéro:</source>
        <translation>Numero:</translation>
    </message>
    <message>
        <source>Nom:</source>
        <translation>Nome:</translation>
    </message>
    <message>
        <source>Notes:</source>
        <translation>Note:</translation>
    </message>
    <message>
        <source>Armée</source>
        <translation>Armata</translation>
    </message>
    <message>
        <source>Marquée</source>
        <translation>Contrassegnata</translation>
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
        <translation>Auto-follow (avvia la successiva quando questa è terminata)</translation>
    </message>
    <message>
        <source>Auto-continue (lance la suivante en même temps)</source>
        <translation>Auto-continue (avvia la successiva contemporaneamente)</translation>
    </message>
    <message>
        <source>Réglages</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>Fichier Audio</source>
        <translation>File audio</translation>
    </message>
    <message>
        <source>Fichier:</source>
        <translation>File:</translation>
    </message>
    <message>
        <source>Début:</source>
        <translation>Inizio:</translation>
    </message>
    <message>
        <source>Fin:</source>
        <translation>Fine:</translation>
    </message>
    <message>
        <source>(fin du fichier)</source>
        <translation>(fine del file)</translation>
    </message>
    <message>
        <source>Infini</source>
        <translation>Infinito</translation>
    </message>
    <message>
        <source>fois</source>
        <translation>volte</translation>
    </message>
    <message>
        <source>Forme d&apos;onde</source>
        <translation>Forma d&apos;onda</translation>
    </message>
    <message>
        <source>Fichier Vidéo</source>
        <translation>File video</translation>
    </message>
    <message>
        <source>Géométrie</source>
        <translation>Geometria</translation>
    </message>
    <message>
        <source>Effets</source>
        <translation>Effetti</translation>
    </message>
    <message>
        <source>Effets audio</source>
        <translation>Effetti audio</translation>
    </message>
    <message>
        <source>Vitesse:</source>
        <translation>Velocità:</translation>
    </message>
    <message>
        <source>Vitesse :</source>
        <translation>Velocità:</translation>
    </message>
    <message>
        <source>Vitesse de lecture</source>
        <translation>Velocità di riproduzione</translation>
    </message>
    <message>
        <source>Vitesse de lecture (change aussi la hauteur, comme une bande à vitesse variable)</source>
        <translation>Velocità di riproduzione (cambia anche l&apos;intonazione, come un nastro a velocità variabile)</translation>
    </message>
    <message>
        <source>Égaliseur 16 bandes</source>
        <translation>Equalizzatore a 16 bande</translation>
    </message>
    <message>
        <source>Reverb</source>
        <translation>Riverbero</translation>
    </message>
    <message>
        <source>Délai</source>
        <translation>Delay</translation>
    </message>
    <message>
        <source>Taille :</source>
        <translation>Dimensione:</translation>
    </message>
    <message>
        <source>Amortissement :</source>
        <translation>Smorzamento:</translation>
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
        <translation>Tempo:</translation>
    </message>
    <message>
        <source>Égaliseur (Graves/Aigus)</source>
        <translation>Equalizzatore (Bassi/Acuti)</translation>
    </message>
    <message>
        <source>Compresseur / Limiteur</source>
        <translation>Compressore / Limiter</translation>
    </message>
    <message>
        <source>Graves :</source>
        <translation>Bassi:</translation>
    </message>
    <message>
        <source>Aigus :</source>
        <translation>Acuti:</translation>
    </message>
    <message>
        <source>Seuil :</source>
        <translation>Soglia:</translation>
    </message>
    <message>
        <source>Ratio :</source>
        <translation>Ratio:</translation>
    </message>
    <message>
        <source>Gain de sortie :</source>
        <translation>Guadagno di uscita:</translation>
    </message>
    <message>
        <source>Activé</source>
        <translation>Attivo</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturazione</translation>
    </message>
    <message>
        <source>Contraste</source>
        <translation>Contrasto</translation>
    </message>
    <message>
        <source>Luminosité</source>
        <translation>Luminosità</translation>
    </message>
    <message>
        <source>Noir et blanc</source>
        <translation>Bianco e nero</translation>
    </message>
    <message>
        <source>Sépia</source>
        <translation>Seppia</translation>
    </message>
    <message>
        <source>Saturation :</source>
        <translation>Saturazione:</translation>
    </message>
    <message>
        <source>Contraste :</source>
        <translation>Contrasto:</translation>
    </message>
    <message>
        <source>Luminosité :</source>
        <translation>Luminosità:</translation>
    </message>
    <message>
        <source>Intensité :</source>
        <translation>Intensità:</translation>
    </message>
    <message>
        <source>Intensité effet :</source>
        <translation>Intensità effetto:</translation>
    </message>
    <message>
        <source>Plein écran</source>
        <translation>Schermo intero</translation>
    </message>
    <message>
        <source>Opacité:</source>
        <translation>Opacità:</translation>
    </message>
    <message>
        <source>Proportions liées</source>
        <translation>Proporzioni vincolate</translation>
    </message>
    <message>
        <source>Conserver les proportions X/Y</source>
        <translation>Mantieni le proporzioni X/Y</translation>
    </message>
    <message>
        <source>Position:</source>
        <translation>Posizione:</translation>
    </message>
    <message>
        <source>Rotation:</source>
        <translation>Rotazione:</translation>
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
        <translation>Fai clic per inserire un valore dB</translation>
    </message>
    <message>
        <source>📋 Coller les réglages console</source>
        <translation>📋 Incolla le impostazioni della console</translation>
    </message>
    <message>
        <source>Fichier Image</source>
        <translation>File immagine</translation>
    </message>
    <message>
        <source>Durée:</source>
        <translation>Durata:</translation>
    </message>
    <message>
        <source>(tenu jusqu&apos;à stop)</source>
        <translation>(mantenuto fino allo stop)</translation>
    </message>
    <message>
        <source>Contenu du groupe</source>
        <translation>Contenuto del gruppo</translation>
    </message>
    <message>
        <source>＋ Ajouter un fichier</source>
        <translation>＋ Aggiungi un file</translation>
    </message>
    <message>
        <source>− Supprimer</source>
        <translation>− Elimina</translation>
    </message>
    <message>
        <source>Ajouter des fichiers</source>
        <translation>Aggiungi file</translation>
    </message>
    <message>
        <source>Sortie MIDI</source>
        <translation>Uscita MIDI</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Porta:</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Messaggi</translation>
    </message>
    <message>
        <source>+ Ajouter</source>
        <translation>+ Aggiungi</translation>
    </message>
    <message>
        <source>- Supprimer</source>
        <translation>- Elimina</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Tipo:</translation>
    </message>
    <message>
        <source>Canal:</source>
        <translation>Canale:</translation>
    </message>
    <message>
        <source>Patch OSC</source>
        <translation>Patch OSC</translation>
    </message>
    <message>
        <source>Patch :</source>
        <translation>Patch:</translation>
    </message>
    <message>
        <source>(manuel - host/port direct)</source>
        <translation>(manuale - host/porta diretti)</translation>
    </message>
    <message>
        <source>Action banque</source>
        <translation>Azione banco</translation>
    </message>
    <message>
        <source>Action :</source>
        <translation>Azione:</translation>
    </message>
    <message>
        <source>Préférences - Torvaline</source>
        <translation>Preferenze - Torvaline</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>Conferma</translation>
    </message>
    <message>
        <source>Apparence</source>
        <translation>Aspetto</translation>
    </message>
    <message>
        <source>Thème:</source>
        <translation>Tema:</translation>
    </message>
    <message>
        <source>Protection GO (Tremble Time)</source>
        <translation>Protezione GO (Tremble Time)</translation>
    </message>
    <message>
        <source>Activer le délai minimum entre deux GO</source>
        <translation>Attiva l&apos;intervallo minimo tra due GO</translation>
    </message>
    <message>
        <source>Délai minimum:</source>
        <translation>Intervallo minimo:</translation>
    </message>
    <message>
        <source>Comportement Stop All (Ctrl+H)</source>
        <translation>Comportamento di Stop All (Ctrl+H)</translation>
    </message>
    <message>
        <source>Fondu avant arrêt (fade out)</source>
        <translation>Dissolvenza prima dell&apos;arresto (fade out)</translation>
    </message>
    <message>
        <source>Durée du fondu :</source>
        <translation>Durata della dissolvenza:</translation>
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
        <translation>Aggiungi</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>Interface:</source>
        <translation>Interfaccia:</translation>
    </message>
    <message>
        <source>Canaux:</source>
        <translation>Canali:</translation>
    </message>
    <message>
        <source>Rafraîchir interfaces</source>
        <translation>Aggiorna interfacce</translation>
    </message>
    <message>
        <source>Canal patch</source>
        <translation>Canale patch</translation>
    </message>
    <message>
        <source>Noms des canaux physiques</source>
        <translation>Nomi dei canali fisici</translation>
    </message>
    <message>
        <source>Surface multiscreen (s&apos;étend sur plusieurs sorties)</source>
        <translation>Superficie multiscreen (si estende su più uscite)</translation>
    </message>
    <message>
        <source>Sorties supplémentaires :</source>
        <translation>Uscite aggiuntive:</translation>
    </message>
    <message>
        <source>Nom de la sortie</source>
        <translation>Nome dell&apos;uscita</translation>
    </message>
    <message>
        <source>Écran physique:</source>
        <translation>Schermo fisico:</translation>
    </message>
    <message>
        <source>Mire:</source>
        <translation>Pattern di test:</translation>
    </message>
    <message>
        <source>Lancer la mire</source>
        <translation>Avvia il pattern di test</translation>
    </message>
    <message>
        <source>Arrêter la mire</source>
        <translation>Ferma il pattern di test</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>Modalità:</translation>
    </message>
    <message>
        <source>Linéaire</source>
        <translation>Lineare</translation>
    </message>
    <message>
        <source>Activer</source>
        <translation>Attiva</translation>
    </message>
    <message>
        <source>Réinitialiser blend</source>
        <translation>Reimposta blend</translation>
    </message>
    <message>
        <source>Réinitialiser keystone</source>
        <translation>Reimposta keystone</translation>
    </message>
    <message>
        <source>Raccourcis clavier</source>
        <translation>Scorciatoie da tastiera</translation>
    </message>
    <message>
        <source>Raccourcis MIDI (MIDI Learn)</source>
        <translation>Scorciatoie MIDI (MIDI Learn)</translation>
    </message>
    <message>
        <source>Réinitialiser les défauts</source>
        <translation>Ripristina i valori predefiniti</translation>
    </message>
    <message>
        <source>Console de sortie</source>
        <translation>Console di uscita</translation>
    </message>
    <message>
        <source>📋 Copier les réglages</source>
        <translation>📋 Copia le impostazioni</translation>
    </message>
    <message>
        <source>Reset tout à 0 dB</source>
        <translation>Riporta tutto a 0 dB</translation>
    </message>
    <message>
        <source>Cliquer MIDI sur un fader pour assigner un contrôleur</source>
        <translation>Fai clic su MIDI su un fader per assegnare un controller</translation>
    </message>
    <message>
        <source>Aucun port MIDI disponible</source>
        <translation>Nessuna porta MIDI disponibile</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir les ports MIDI</source>
        <translation>Impossibile aprire le porte MIDI</translation>
    </message>
    <message>
        <source>  Médias actifs</source>
        <translation>  Media attivi</translation>
    </message>
    <message>
        <source>Arrêter ce média</source>
        <translation>Ferma questo media</translation>
    </message>
    <message>
        <source>  (aucun média en lecture)</source>
        <translation>  (nessun media in riproduzione)</translation>
    </message>
    <message>
        <source>Ajouter Cue</source>
        <translation>Aggiungi cue</translation>
    </message>
    <message>
        <source>Copier  Ctrl+C</source>
        <translation>Copia  Ctrl+C</translation>
    </message>
    <message>
        <source>Coller  Ctrl+V</source>
        <translation>Incolla  Ctrl+V</translation>
    </message>
    <message>
        <source>Dupliquer</source>
        <translation>Duplica</translation>
    </message>
    <message>
        <source>Placer le playhead ici</source>
        <translation>Posiziona qui il playhead</translation>
    </message>
    <message>
        <source>Lire depuis le curseur</source>
        <translation>Riproduci dal cursore</translation>
    </message>
    <message>
        <source>Curseur</source>
        <translation>Cursore</translation>
    </message>
    <message>
        <source>Cliquez dans la règle pour poser un curseur, puis lancez la lecture depuis cet instant</source>
        <translation>Fai clic sul righello per posizionare un cursore, poi avvia la riproduzione da quel momento</translation>
    </message>
    <message>
        <source>Lance le bloc comme si le temps du curseur s&apos;était écoulé : médias placés au bon endroit, attentes à venir armées, commandes externes déjà passées non renvoyées. Entrée lance, Alt + flèches déplacent le curseur</source>
        <translation>Avvia il blocco come se il tempo del cursore fosse già trascorso: media posizionati nel punto giusto, attese future armate, comandi esterni già passati non reinviati. Invio avvia, Alt + frecce spostano il cursore</translation>
    </message>
    <message>
        <source>Lecture depuis {t}</source>
        <translation>Riproduzione da {t}</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Éditer l&apos;enveloppe de volume : le gain varie dans le temps, directement sur la forme d&apos;onde</source>
        <translation>Modifica l&apos;inviluppo di volume: il guadagno varia nel tempo, direttamente sulla forma d&apos;onda</translation>
    </message>
    <message>
        <source>Supprimer tous les points de l&apos;enveloppe de volume</source>
        <translation>Elimina tutti i punti dell&apos;inviluppo di volume</translation>
    </message>
    <message>
        <source>Supprimer tous les points de l&apos;enveloppe de volume ?</source>
        <translation>Eliminare tutti i punti dell&apos;inviluppo di volume?</translation>
    </message>
    <message>
        <source>Enveloppe de volume</source>
        <translation>Inviluppo di volume</translation>
    </message>
    <message>
        <source>  Clic = ajouter un point  |  Glisser = déplacer  |  Clic droit ou Suppr = retirer  |  Flèches = clavier</source>
        <translation>  Clic = aggiungi un punto  |  Trascina = sposta  |  Clic destro o Canc = rimuovi  |  Frecce = tastiera</translation>
    </message>
    <message>
        <source>silence</source>
        <translation>silenzio</translation>
    </message>
    <message>
        <source>Point {i} sur {n} : {t}, {db}</source>
        <translation>Punto {i} di {n}: {t}, {db}</translation>
    </message>
    <message>
        <source>- Aucune source -</source>
        <translation>- Nessuna sorgente -</translation>
    </message>
    <message>
        <source>En attente</source>
        <translation>In attesa</translation>
    </message>
    <message>
        <source>Connecté</source>
        <translation>Connesso</translation>
    </message>
    <message>
        <source>Aucune source sélectionnée</source>
        <translation>Nessuna sorgente selezionata</translation>
    </message>
    <message>
        <source>Sombre</source>
        <translation>Scuro</translation>
    </message>
    <message>
        <source>Gris</source>
        <translation>Grigio</translation>
    </message>
    <message>
        <source>Clair</source>
        <translation>Chiaro</translation>
    </message>
    <message>
        <source>Appliquer</source>
        <translation>Applica</translation>
    </message>
    <message>
        <source>Le thème est appliqué après validation (OK ou Appliquer).</source>
        <translation>Il tema viene applicato dopo la conferma (OK o Applica).</translation>
    </message>
    <message>
        <source>Aucun fichier</source>
        <translation>Nessun file</translation>
    </message>
    <message>
        <source>Fichier introuvable sur cette machine</source>
        <translation>File non trovato su questa macchina</translation>
    </message>
    <message>
        <source>(surface non locale)</source>
        <translation>(superficie non locale)</translation>
    </message>
    <message>
        <source>Session coworking...</source>
        <translation>Sessione coworking...</translation>
    </message>
    <message>
        <source>Chargement...</source>
        <translation>Caricamento...</translation>
    </message>
    <message>
        <source>Pas de piste audio dans ce fichier</source>
        <translation>Nessuna traccia audio in questo file</translation>
    </message>
    <message>
        <source>Flux audio vide</source>
        <translation>Flusso audio vuoto</translation>
    </message>
    <message>
        <source>  Glisser marqueurs  |  Molette = zoom  |  Clic-glisser = pan</source>
        <translation>  Trascina i marker  |  Rotellina = zoom  |  Clic e trascina = pan</translation>
    </message>
    <message>
        <source>  Glisser marqueurs  |  Molette = zoom  |  Clic-glisser = pan  |  Ascenseur = déplacement</source>
        <translation>  Trascina i marker  |  Rotellina = zoom  |  Clic e trascina = pan  |  Barra di scorrimento = spostamento</translation>
    </message>
    <message>
        <source>Réduire</source>
        <translation>Riduci</translation>
    </message>
    <message>
        <source>Agrandir / Restaurer</source>
        <translation>Ingrandisci / Ripristina</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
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
        <translation>▶  Riprendi</translation>
    </message>
    <message>
        <source>▶  Reprendre tout</source>
        <translation>▶  Riprendi tutto</translation>
    </message>
    <message>
        <source>Source :</source>
        <translation>Sorgente:</translation>
    </message>
    <message>
        <source>Rafraîchir la liste des sorties</source>
        <translation>Aggiorna l&apos;elenco delle uscite</translation>
    </message>
    <message>
        <source>Clic+glisser haut/bas  |  Double-clic pour saisir</source>
        <translation>Clic e trascina su/giù  |  Doppio clic per inserire</translation>
    </message>
    <message>
        <source>Aucune surface assignée - la cue ne peut pas être lancée</source>
        <translation>Nessuna superficie assegnata - la cue non può essere avviata</translation>
    </message>
    <message>
        <source>assigné - la cue ne peut pas être lancée</source>
        <translation>assegnato - la cue non può essere avviata</translation>
    </message>
    <message>
        <source>Aucun fichier audio assigné - la cue ne peut pas être lancée</source>
        <translation>Nessun file audio assegnato - la cue non può essere avviata</translation>
    </message>
    <message>
        <source>Aucune cue cible - le fade ne peut pas être lancé</source>
        <translation>Nessuna cue target - il fade non può essere avviato</translation>
    </message>
    <message>
        <source>✓ Réglages copiés - utiliser &apos;Coller&apos; dans le Mixer Routing d&apos;une cue</source>
        <translation>✓ Impostazioni copiate - usa &apos;Incolla&apos; nel Mixer Routing di una cue</translation>
    </message>
    <message>
        <source>Clic pour fermer</source>
        <translation>Clic per chiudere</translation>
    </message>
    <message>
        <source>Pas de réglages supplémentaires.</source>
        <translation>Nessuna impostazione aggiuntiva.</translation>
    </message>
    <message>
        <source>Cliquer pour saisir une valeur dB
20 = -20dB, +5 = +5dB</source>
        <translation>Clic per inserire un valore dB
20 = -20dB, +5 = +5dB</translation>
    </message>
    <message>
        <source>Applique master + 10 canaux copiés depuis la console de sortie</source>
        <translation>Applica master + 10 canali copiati dalla console di uscita</translation>
    </message>
    <message>
        <source>Grille blanche / fond noir</source>
        <translation>Griglia bianca / sfondo nero</translation>
    </message>
    <message>
        <source>Grille noire / fond blanc</source>
        <translation>Griglia nera / sfondo bianco</translation>
    </message>
    <message>
        <source>Clic-glisser pour déplacer un point  |  vert = déplacé  |  orange = sélectionné</source>
        <translation>Clic e trascina per spostare un punto  |  verde = spostato  |  arancione = selezionato</translation>
    </message>
    <message>
        <source>Sortie vidéo:</source>
        <translation>Uscita video:</translation>
    </message>
    <message>
        <source>Appliquer résolution de la sortie</source>
        <translation>Applica la risoluzione dell&apos;uscita</translation>
    </message>
    <message>
        <source>Calculer dimensions depuis les sorties sélectionnées</source>
        <translation>Calcola le dimensioni dalle uscite selezionate</translation>
    </message>
    <message>
        <source>Réinitialiser l&apos;échelle (100% × 100%)</source>
        <translation>Reimposta la scala (100% × 100%)</translation>
    </message>
    <message>
        <source>Réinitialiser la position (0, 0)</source>
        <translation>Reimposta la posizione (0, 0)</translation>
    </message>
    <message>
        <source>Rotation axe X</source>
        <translation>Rotazione asse X</translation>
    </message>
    <message>
        <source>Rotation axe Y</source>
        <translation>Rotazione asse Y</translation>
    </message>
    <message>
        <source>Rotation axe Z</source>
        <translation>Rotazione asse Z</translation>
    </message>
    <message>
        <source>Réinitialiser les rotations (0°)</source>
        <translation>Reimposta le rotazioni (0°)</translation>
    </message>
    <message>
        <source>Erreur de sauvegarde</source>
        <translation>Errore di salvataggio</translation>
    </message>
    <message>
        <source>Zoom arrière (molette aussi)</source>
        <translation>Zoom indietro (anche con la rotellina)</translation>
    </message>
    <message>
        <source>Zoom avant (molette aussi)</source>
        <translation>Zoom avanti (anche con la rotellina)</translation>
    </message>
    <message>
        <source>Réinitialiser le zoom</source>
        <translation>Reimposta lo zoom</translation>
    </message>
    <message>
        <source>Patch non configuré (interface = Aucune)</source>
        <translation>Patch non configurata (interfaccia = Nessuna)</translation>
    </message>
    <message>
        <source>Langue changée</source>
        <translation>Lingua cambiata</translation>
    </message>
    <message>
        <source>La nouvelle langue sera appliquée aux fenêtres déjà ouvertes après un redémarrage de Torvaline.</source>
        <translation>La nuova lingua verrà applicata alle finestre già aperte dopo il riavvio di Torvaline.</translation>
    </message>
    <message>
        <source>Quitter Torvaline</source>
        <translation>Esci da Torvaline</translation>
    </message>
    <message>
        <source>Voulez-vous vraiment quitter Torvaline ?</source>
        <translation>Vuoi davvero uscire da Torvaline?</translation>
    </message>
    <message>
        <source>Oui</source>
        <translation>Sì</translation>
    </message>
    <message>
        <source>Non</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Aucune</source>
        <translation>Nessuno</translation>
    </message>
    <message>
        <source>Rouge</source>
        <translation>Rosso</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Arancione</translation>
    </message>
    <message>
        <source>Jaune</source>
        <translation>Giallo</translation>
    </message>
    <message>
        <source>Vert</source>
        <translation>Verde</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Ciano</translation>
    </message>
    <message>
        <source>Bleu</source>
        <translation>Blu</translation>
    </message>
    <message>
        <source>Violet</source>
        <translation>Viola</translation>
    </message>
    <message>
        <source>Rose</source>
        <translation>Rosa</translation>
    </message>
    <message>
        <source>Marron</source>
        <translation>Marrone</translation>
    </message>
    <message>
        <source>Personnalisée…</source>
        <translation>Personalizzato…</translation>
    </message>
    <message>
        <source>Couleur:</source>
        <translation>Colore:</translation>
    </message>
    <message>
        <source>Session coworking fermée</source>
        <translation>Sessione coworking chiusa</translation>
    </message>
    <message>
        <source>Couleur personnalisée</source>
        <translation>Colore personalizzato</translation>
    </message>
    <message>
        <source>Rendu vidéo</source>
        <translation>Rendering video</translation>
    </message>
    <message>
        <source>Accélération GPU (OpenGL)</source>
        <translation>Accelerazione GPU (OpenGL)</translation>
    </message>
    <message>
        <source>Décharge la lecture vidéo sur la carte graphique (recommandé pour plusieurs vidéos simultanées et la 4K), géométrie de la surface comprise (warp, keystone, edge blending, forme, masque, vidéo sphérique). Une sortie reste en rendu logiciel si la cue a une rotation, si c&apos;est une cue Texte, si un effet vidéo est actif, ou si le moniteur de prévisualisation est ouvert. L&apos;aperçu de l&apos;inspecteur est toujours en rendu logiciel. Prend effet à la prochaine lecture.</source>
        <translation>Sposta la riproduzione video sulla scheda grafica (consigliato per più video simultanei e per il 4K), geometria della superficie compresa (warp, keystone, edge blending, forma, maschera, video sferico). Un&apos;uscita resta in rendering software se la cue ha una rotazione, se è una cue Testo, se è attivo un effetto video o se il monitor di anteprima è aperto. L&apos;anteprima dell&apos;Inspector è sempre in rendering software. Ha effetto alla riproduzione successiva.</translation>
    </message>
    <message>
        <source>accélération GPU désactivée</source>
        <translation>accelerazione GPU disattivata</translation>
    </message>
    <message>
        <source>forcé par la variable TVX_RENDU_LOGICIEL=1</source>
        <translation>forzato dalla variabile TVX_RENDU_LOGICIEL=1</translation>
    </message>
    <message>
        <source>aperçu de l&apos;inspecteur</source>
        <translation>anteprima dell&apos;Inspector</translation>
    </message>
    <message>
        <source>moniteur de prévisualisation ouvert</source>
        <translation>monitor di anteprima aperto</translation>
    </message>
    <message>
        <source>rotation sur la cue</source>
        <translation>rotazione sulla cue</translation>
    </message>
    <message>
        <source>cue Texte</source>
        <translation>cue Testo</translation>
    </message>
    <message>
        <source>réglages de surface illisibles</source>
        <translation>impostazioni della superficie illeggibili</translation>
    </message>
    <message>
        <source>effet vidéo actif</source>
        <translation>effetto video attivo</translation>
    </message>
    <message>
        <source>OpenGL indisponible, détail dans le journal</source>
        <translation>OpenGL non disponibile, dettagli nel log</translation>
    </message>
    <message>
        <source>OpenGL sur le processeur (sans carte graphique), rendu logiciel plus rapide</source>
        <translation>OpenGL sul processore (nessuna scheda grafica), il rendering software è più veloce</translation>
    </message>
    <message>
        <source>Dernière sortie vidéo : aucune depuis le démarrage</source>
        <translation>Ultima uscita video: nessuna dall&apos;avvio</translation>
    </message>
    <message>
        <source>Dernière sortie vidéo : rendu GPU</source>
        <translation>Ultima uscita video: rendering GPU</translation>
    </message>
    <message>
        <source>Dernière sortie vidéo : rendu logiciel</source>
        <translation>Ultima uscita video: rendering software</translation>
    </message>
    <message>
        <source>Arc-en-ciel</source>
        <translation>Arcobaleno</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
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
        <translation>Note</translation>
    </message>
    <message>
        <source>Cible</source>
        <translation>Target</translation>
    </message>
    <message>
        <source>  Next:</source>
        <translation>  Prossimo:</translation>
    </message>
    <message>
        <source>Un problème avec Torvaline ? Générez un fichier de diagnostic à joindre à votre message pour support@torvaline.org, ou consultez l&apos;aide en ligne.</source>
        <translation>Un problema con Torvaline? Genera un file di diagnostica da allegare al tuo messaggio per support@torvaline.org, oppure consulta l&apos;aiuto online.</translation>
    </message>
    <message>
        <source>Générer un fichier de diagnostic...</source>
        <translation>Genera un file di diagnostica...</translation>
    </message>
    <message>
        <source>Aide en ligne</source>
        <translation>Aiuto online</translation>
    </message>
    <message>
        <source>Fichier créé</source>
        <translation>File creato</translation>
    </message>
    <message>
        <source>Fichier créé sur le Bureau :
{name}

Envoyez-le en pièce jointe à support@torvaline.org en décrivant le problème rencontré.</source>
        <translation>File creato sul Desktop:
{name}

Invialo come allegato a support@torvaline.org descrivendo il problema riscontrato.</translation>
    </message>
    <message>
        <source>Host (IP) :</source>
        <translation>Host (IP):</translation>
    </message>
    <message>
        <source>Port :</source>
        <translation>Porta:</translation>
    </message>
    <message>
        <source>(vide si pas d&apos;authentification)</source>
        <translation>(vuoto se senza autenticazione)</translation>
    </message>
    <message>
        <source>Mot de passe :</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Interface réseau :</source>
        <translation>Interfaccia di rete:</translation>
    </message>
    <message>
        <source>Commande :</source>
        <translation>Comando:</translation>
    </message>
    <message>
        <source>Vidéoprojecteur :</source>
        <translation>Videoproiettore:</translation>
    </message>
    <message>
        <source>(aucun)</source>
        <translation>(nessuno)</translation>
    </message>
    <message>
        <source>Aucun vidéoprojecteur assigné - la cue ne peut pas être lancée</source>
        <translation>Nessun videoproiettore assegnato - la cue non può essere avviata</translation>
    </message>
    <message>
        <source>Automatique (défaut)</source>
        <translation>Automatico (predefinito)</translation>
    </message>
    <message>
        <source>Allumer</source>
        <translation>Accendi</translation>
    </message>
    <message>
        <source>Éteindre</source>
        <translation>Spegni</translation>
    </message>
    <message>
        <source>État alimentation</source>
        <translation>Stato alimentazione</translation>
    </message>
    <message>
        <source>Entrée RGB 1</source>
        <translation>Ingresso RGB 1</translation>
    </message>
    <message>
        <source>Entrée RGB 2</source>
        <translation>Ingresso RGB 2</translation>
    </message>
    <message>
        <source>Entrée Vidéo 1</source>
        <translation>Ingresso Video 1</translation>
    </message>
    <message>
        <source>Entrée Numérique 1</source>
        <translation>Ingresso Digitale 1</translation>
    </message>
    <message>
        <source>Entrée Numérique 2</source>
        <translation>Ingresso Digitale 2</translation>
    </message>
    <message>
        <source>Entrée Réseau</source>
        <translation>Ingresso Rete</translation>
    </message>
    <message>
        <source>Masque vidéo ON</source>
        <translation>Mute video ON</translation>
    </message>
    <message>
        <source>Masque vidéo OFF</source>
        <translation>Mute video OFF</translation>
    </message>
    <message>
        <source>Masque audio ON</source>
        <translation>Mute audio ON</translation>
    </message>
    <message>
        <source>Masque audio OFF</source>
        <translation>Mute audio OFF</translation>
    </message>
    <message>
        <source>Masque A/V ON</source>
        <translation>Mute A/V ON</translation>
    </message>
    <message>
        <source>Masque A/V OFF</source>
        <translation>Mute A/V OFF</translation>
    </message>
    <message>
        <source>Image figée ON</source>
        <translation>Fermo immagine ON</translation>
    </message>
    <message>
        <source>Image figée OFF</source>
        <translation>Fermo immagine OFF</translation>
    </message>
    <message>
        <source>Shutter fermé (image coupée)</source>
        <translation>Shutter chiuso (immagine oscurata)</translation>
    </message>
    <message>
        <source>Shutter ouvert (image rétablie)</source>
        <translation>Shutter aperto (immagine ripristinata)</translation>
    </message>
    <message>
        <source>Produit (facultatif)...</source>
        <translation>Prodotto (facoltativo)...</translation>
    </message>
    <message>
        <source>Produit :</source>
        <translation>Prodotto:</translation>
    </message>
    <message>
        <source>Action...</source>
        <translation>Azione...</translation>
    </message>
    <message>
        <source>Déclencher un playback (GO, par numéro utilisateur)</source>
        <translation>Avvia un playback (GO, per numero utente)</translation>
    </message>
    <message>
        <source>Arrêter un playback (par titanId)</source>
        <translation>Ferma un playback (per titanId)</translation>
    </message>
    <message>
        <source>Arrêter tous les playbacks</source>
        <translation>Ferma tutti i playback</translation>
    </message>
    <message>
        <source>Méthode :</source>
        <translation>Metodo:</translation>
    </message>
    <message>
        <source>URL :</source>
        <translation>URL:</translation>
    </message>
    <message>
        <source>Ce n&apos;est pas une adresse réseau : rien ne sera ouvert.</source>
        <translation>Non è un indirizzo di rete: non verrà aperto nulla.</translation>
    </message>
    <message>
        <source>Une par ligne : Clé: Valeur
ex. Authorization: Bearer xxxxx</source>
        <translation>Una per riga: Chiave: Valore
es. Authorization: Bearer xxxxx</translation>
    </message>
    <message>
        <source>Afficher les valeurs secrètes</source>
        <translation>Mostra valori segreti</translation>
    </message>
    <message>
        <source>Les en-têtes sont enregistrés en clair dans le fichier du spectacle.</source>
        <translation>Le intestazioni sono salvate in chiaro nel file dello spettacolo.</translation>
    </message>
    <message>
        <source>Headers :</source>
        <translation>Header:</translation>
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
        <translation>Ultima risposta:</translation>
    </message>
    <message>
        <source>Cut vers Input 1</source>
        <translation>Cut verso Input 1</translation>
    </message>
    <message>
        <source>Fade vers Input 1 (1s)</source>
        <translation>Fade verso Input 1 (1s)</translation>
    </message>
    <message>
        <source>Changer un texte (titre)</source>
        <translation>Cambia un testo (titolo)</translation>
    </message>
    <message>
        <source>Allumer (blanc, 100%)</source>
        <translation>Accendi (bianco, 100%)</translation>
    </message>
    <message>
        <source>Couleur unie (rouge)</source>
        <translation>Colore pieno (rosso)</translation>
    </message>
    <message>
        <source>Charger un preset (n°1)</source>
        <translation>Carica un preset (n. 1)</translation>
    </message>
    <message>
        <source>Appuyer sur un bouton (page/ligne/col)</source>
        <translation>Premi un pulsante (pagina/riga/col)</translation>
    </message>
    <message>
        <source>Maintenir enfoncé (down)</source>
        <translation>Tieni premuto (down)</translation>
    </message>
    <message>
        <source>Relâcher (up)</source>
        <translation>Rilascia (up)</translation>
    </message>
    <message>
        <source>Allumer une lampe</source>
        <translation>Accendi una lampada</translation>
    </message>
    <message>
        <source>Éteindre une lampe</source>
        <translation>Spegni una lampada</translation>
    </message>
    <message>
        <source>Couleur (rouge, luminosité max)</source>
        <translation>Colore (rosso, luminosità max)</translation>
    </message>
    <message>
        <source>Activer une scène de groupe</source>
        <translation>Attiva una scena di gruppo</translation>
    </message>
    <message>
        <source>Allumer (relais 0)</source>
        <translation>Accendi (relè 0)</translation>
    </message>
    <message>
        <source>Éteindre (relais 0)</source>
        <translation>Spegni (relè 0)</translation>
    </message>
    <message>
        <source>Allumer avec minuterie (30s)</source>
        <translation>Accendi con timer (30s)</translation>
    </message>
    <message>
        <source>Allumer une entité (light.turn_on)</source>
        <translation>Accendi un&apos;entità (light.turn_on)</translation>
    </message>
    <message>
        <source>Éteindre une entité (light.turn_off)</source>
        <translation>Spegni un&apos;entità (light.turn_off)</translation>
    </message>
    <message>
        <source>Déclencher une scène</source>
        <translation>Attiva una scena</translation>
    </message>
    <message>
        <source>Envoyer un message (webhook)</source>
        <translation>Invia un messaggio (webhook)</translation>
    </message>
    <message>
        <source>Déclencher un workflow (webhook)</source>
        <translation>Avvia un workflow (webhook)</translation>
    </message>
    <message>
        <source>Envoyer une notification</source>
        <translation>Invia una notifica</translation>
    </message>
    <message>
        <source>Envoyer avec titre et priorité haute</source>
        <translation>Invia con titolo e priorità alta</translation>
    </message>
    <message>
        <source>Envoyer une notification simple</source>
        <translation>Invia una notifica semplice</translation>
    </message>
    <message>
        <source>Envoyer avec titre et priorité</source>
        <translation>Invia con titolo e priorità</translation>
    </message>
    <message>
        <source>Serveur MCP (pilotage par IA)</source>
        <translation>Server MCP (controllo tramite IA)</translation>
    </message>
    <message>
        <source>Activer le serveur</source>
        <translation>Attiva il server</translation>
    </message>
    <message>
        <source>Port d&apos;écoute:</source>
        <translation>Porta di ascolto:</translation>
    </message>
    <message>
        <source>Localhost (127.0.0.1)</source>
        <translation>Localhost (127.0.0.1)</translation>
    </message>
    <message>
        <source>Toutes les interfaces (0.0.0.0)</source>
        <translation>Tutte le interfacce (0.0.0.0)</translation>
    </message>
    <message>
        <source>Copier</source>
        <translation>Copia</translation>
    </message>
    <message>
        <source>Régénérer</source>
        <translation>Rigenera</translation>
    </message>
    <message>
        <source>Jeton d&apos;accès:</source>
        <translation>Token di accesso:</translation>
    </message>
    <message>
        <source>Ce jeton est requis (en-tête Authorization: Bearer ...) même en localhost. Le régénérer révoque immédiatement l&apos;accès de tout client déjà configuré avec l&apos;ancien jeton.</source>
        <translation>Questo token è obbligatorio (intestazione Authorization: Bearer ...) anche in localhost. Rigenerarlo revoca immediatamente l&apos;accesso a qualsiasi client già configurato con il vecchio token.</translation>
    </message>
    <message>
        <source>IA / MCP</source>
        <translation>IA / MCP</translation>
    </message>
    <message>
        <source>Session coworking</source>
        <translation>Sessione coworking</translation>
    </message>
    <message>
        <source>Démarrer une session (cette machine = hôte)</source>
        <translation>Avvia una sessione (questa macchina = host)</translation>
    </message>
    <message>
        <source>Nom de la session :</source>
        <translation>Nome della sessione:</translation>
    </message>
    <message>
        <source>Démarrer comme hôte</source>
        <translation>Avvia come host</translation>
    </message>
    <message>
        <source>Rejoindre une session (cette machine = client)</source>
        <translation>Partecipa a una sessione (questa macchina = client)</translation>
    </message>
    <message>
        <source>Sessions détectées sur le réseau :</source>
        <translation>Sessioni rilevate sulla rete:</translation>
    </message>
    <message>
        <source>Recherche… ou saisissez l&apos;IP manuellement.</source>
        <translation>Ricerca… oppure inserisci l&apos;IP manualmente.</translation>
    </message>
    <message>
        <source>IP :</source>
        <translation>IP:</translation>
    </message>
    <message>
        <source>Rejoindre</source>
        <translation>Partecipa</translation>
    </message>
    <message>
        <source>Une session coworking est déjà active.</source>
        <translation>Una sessione coworking è già attiva.</translation>
    </message>
    <message>
        <source>Fermer la session</source>
        <translation>Chiudi la sessione</translation>
    </message>
    <message>
        <source>Général</source>
        <translation>Generale</translation>
    </message>
    <message>
        <source>Surfaces</source>
        <translation>Superfici</translation>
    </message>
    <message>
        <source>Vidéo</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Sortant (Patch)</source>
        <translation>In uscita (Patch)</translation>
    </message>
    <message>
        <source>Entrant (Serveur)</source>
        <translation>In ingresso (Server)</translation>
    </message>
    <message>
        <source>Démarrer automatiquement avec Torvaline</source>
        <translation>Avvia automaticamente con Torvaline</translation>
    </message>
    <message>
        <source>Sinon, comme le coworking, le serveur reste éteint tant qu&apos;il n&apos;est pas réactivé manuellement ici à chaque session.</source>
        <translation>Altrimenti, come per il coworking, il server resta spento finché non viene riattivato manualmente qui a ogni sessione.</translation>
    </message>
    <message>
        <source>Aide : exemples de configuration (Claude, Codex...)</source>
        <translation>Aiuto: esempi di configurazione (Claude, Codex...)</translation>
    </message>
    <message>
        <source>Configuration client MCP</source>
        <translation>Configurazione client MCP</translation>
    </message>
    <message>
        <source>Exemples de configuration pour connecter un client MCP (IA) à cette session Torvaline. Remplacez l&apos;URL par l&apos;adresse réseau de cette machine si le client tourne sur un autre poste.</source>
        <translation>Esempi di configurazione per collegare un client MCP (IA) a questa sessione Torvaline. Sostituisci l&apos;URL con l&apos;indirizzo di rete di questa macchina se il client gira su un&apos;altra postazione.</translation>
    </message>
    <message>
        <source>Pause / Resume</source>
        <translation>Pause / Resume</translation>
    </message>
    <message>
        <source>Pause générale</source>
        <translation>Pausa generale</translation>
    </message>
    <message>
        <source>Tester la cue sélectionnée</source>
        <translation>Prova la cue selezionata</translation>
    </message>
    <message>
        <source>Annuler la dernière action</source>
        <translation>Annulla l&apos;ultima azione</translation>
    </message>
    <message>
        <source>Rétablir</source>
        <translation>Ripristina</translation>
    </message>
    <message>
        <source>Tout sélectionner</source>
        <translation>Seleziona tutto</translation>
    </message>
    <message>
        <source>Ajouter une cue</source>
        <translation>Aggiungi una cue</translation>
    </message>
    <message>
        <source>Afficher la Timeline</source>
        <translation>Mostra la Timeline</translation>
    </message>
    <message>
        <source>Console de mixage</source>
        <translation>Console di mixaggio</translation>
    </message>
    <message>
        <source>Moniteur Preview</source>
        <translation>Monitor Preview</translation>
    </message>
    <message>
        <source>Raccourcis et aide</source>
        <translation>Scorciatoie e aiuto</translation>
    </message>
    <message>
        <source>Affichage</source>
        <translation>Visualizzazione</translation>
    </message>
    <message>
        <source>Les raccourcis marchent dans toutes les fenêtres, sauf celle-ci. Une touche tapée dans un champ de saisie reste au champ. Cliquer &apos;MIDI Learn&apos; puis envoyer un message CC ou Note depuis votre contrôleur.</source>
        <translation>Le scorciatoie funzionano in tutte le finestre, tranne questa. Un tasto premuto in un campo di testo resta al campo. Fai clic su &apos;MIDI Learn&apos;, poi invia un messaggio CC o Note dal tuo controller.</translation>
    </message>
    <message>
        <source>Clavier</source>
        <translation>Tastiera</translation>
    </message>
    <message>
        <source>Effacer l&apos;assignation MIDI</source>
        <translation>Cancella l&apos;assegnazione MIDI</translation>
    </message>
    <message>
        <source>Raccourci utilisé deux fois, aucune des deux actions ne partira :</source>
        <translation>Scorciatoia usata due volte, nessuna delle due azioni verrà eseguita:</translation>
    </message>
    <message>
        <source>Envoyer un message depuis le contrôleur MIDI pour :</source>
        <translation>Invia un messaggio dal controller MIDI per:</translation>
    </message>
    <message>
        <source>Assigné :</source>
        <translation>Assegnato:</translation>
    </message>
    <message>
        <source>Dans la liste des cues</source>
        <translation>Nella lista delle cue</translation>
    </message>
    <message>
        <source>Coller</source>
        <translation>Incolla</translation>
    </message>
    <message>
        <source>Suppr</source>
        <translation>Canc</translation>
    </message>
    <message>
        <source>Déplier / replier tous les groupes</source>
        <translation>Espandi / comprimi tutti i gruppi</translation>
    </message>
    <message>
        <source>Dans la Timeline</source>
        <translation>Nella Timeline</translation>
    </message>
    <message>
        <source>Cue voisine</source>
        <translation>Cue adiacente</translation>
    </message>
    <message>
        <source>Déplacer la cue</source>
        <translation>Sposta la cue</translation>
    </message>
    <message>
        <source>Maj</source>
        <translation>Maiusc</translation>
    </message>
    <message>
        <source>Déplacer finement</source>
        <translation>Sposta con precisione</translation>
    </message>
    <message>
        <source>Première / dernière cue</source>
        <translation>Prima / ultima cue</translation>
    </message>
    <message>
        <source>Début</source>
        <translation>Inizio</translation>
    </message>
    <message>
        <source>Fin</source>
        <translation>Fine</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Tout afficher</source>
        <translation>Mostra tutto</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Azione</translation>
    </message>
    <message>
        <source>Modifier les raccourcis...</source>
        <translation>Modifica le scorciatoie...</translation>
    </message>
    <message>
        <source>Diagnostic et support...</source>
        <translation>Diagnostica e supporto...</translation>
    </message>
    <message>
        <source>Effacer</source>
        <translation>Cancella</translation>
    </message>
    <message>
        <source>Seuls les périphériques choisis ici pilotent le logiciel (raccourcis MIDI, console de mixage). Si aucun n&apos;est choisi, tous les périphériques branchés sont écoutés. Un périphérique rebranché, même sur une autre prise, est repris automatiquement.</source>
        <translation>Solo i dispositivi scelti qui controllano il software (scorciatoie MIDI, console di mixaggio). Se non ne è scelto nessuno, vengono ascoltati tutti i dispositivi collegati. Un dispositivo ricollegato, anche su un&apos;altra presa, viene ripreso automaticamente.</translation>
    </message>
    <message>
        <source>Aucun périphérique MIDI d&apos;entrée n&apos;est ouvert.</source>
        <translation>Nessun dispositivo MIDI di ingresso è aperto.</translation>
    </message>
    <message>
        <source>Vérifier le branchement et les périphériques choisis dans l&apos;onglet MIDI.</source>
        <translation>Verifica il collegamento e i dispositivi scelti nella scheda MIDI.</translation>
    </message>
    <message>
        <source>Collaborateurs</source>
        <translation>Collaboratori</translation>
    </message>
    <message>
        <source>Clients connectés à la session. Ajustez le niveau d&apos;accès de chacun ; le changement est immédiat.</source>
        <translation>Client connessi alla sessione. Regola il livello di accesso di ciascuno; la modifica è immediata.</translation>
    </message>
    <message>
        <source>Aucun client connecté.</source>
        <translation>Nessun client connesso.</translation>
    </message>
    <message>
        <source>Routing distant (hôte)</source>
        <translation>Routing remoto (host)</translation>
    </message>
    <message>
        <source>Sorties et surfaces vidéo de la machine hôte. Les modifications sont envoyées à l&apos;hôte et s&apos;appliquent pour tout le monde.</source>
        <translation>Uscite e superfici video della macchina host. Le modifiche vengono inviate all&apos;host e valgono per tutti.</translation>
    </message>
    <message>
        <source>+ Sortie</source>
        <translation>+ Uscita</translation>
    </message>
    <message>
        <source>Sortie sélectionnée</source>
        <translation>Uscita selezionata</translation>
    </message>
    <message>
        <source>+ Surface</source>
        <translation>+ Superficie</translation>
    </message>
    <message>
        <source>Surface sélectionnée</source>
        <translation>Superficie selezionata</translation>
    </message>
    <message>
        <source>0 (4 coins)</source>
        <translation>0 (4 angoli)</translation>
    </message>
    <message>
        <source>Mire (aide au réglage à distance)</source>
        <translation>Pattern di test (aiuto alla regolazione a distanza)</translation>
    </message>
    <message>
        <source>Sorties audio et patch de la machine hôte. Les modifications sont envoyées à l&apos;hôte et s&apos;appliquent pour tout le monde.</source>
        <translation>Uscite audio e patch della macchina host. Le modifiche vengono inviate all&apos;host e valgono per tutti.</translation>
    </message>
    <message>
        <source>Nom :</source>
        <translation>Nome:</translation>
    </message>
    <message>
        <source>Interface hôte :</source>
        <translation>Interfaccia host:</translation>
    </message>
    <message>
        <source>Canaux :</source>
        <translation>Canali:</translation>
    </message>
    <message>
        <source>(Sortie par défaut du système hôte)</source>
        <translation>(Uscita predefinita del sistema host)</translation>
    </message>
    <message>
        <source>Sortie Audio</source>
        <translation>Uscita audio</translation>
    </message>
    <message>
        <source>Patches OSC sortants et serveur entrant de la machine hôte. Les modifications sont envoyées à l&apos;hôte et s&apos;appliquent pour tout le monde.</source>
        <translation>Patch OSC in uscita e server in ingresso della macchina host. Le modifiche vengono inviate all&apos;host e valgono per tutti.</translation>
    </message>
    <message>
        <source>Port d&apos;écoute :</source>
        <translation>Porta di ascolto:</translation>
    </message>
    <message>
        <source>Interface (hôte) :</source>
        <translation>Interfaccia (host):</translation>
    </message>
    <message>
        <source>Surface</source>
        <translation>Superficie</translation>
    </message>
    <message>
        <source>Sorties (écrans de l&apos;hôte)</source>
        <translation>Uscite (schermi dell&apos;host)</translation>
    </message>
    <message>
        <source>Écran hôte :</source>
        <translation>Schermo host:</translation>
    </message>
    <message>
        <source>Surfaces de projection</source>
        <translation>Superfici di proiezione</translation>
    </message>
    <message>
        <source>Sortie :</source>
        <translation>Uscita:</translation>
    </message>
    <message>
        <source>Warp de la surface sélectionnée</source>
        <translation>Warp della superficie selezionata</translation>
    </message>
    <message>
        <source>Cols:</source>
        <translation>Col.:</translation>
    </message>
    <message>
        <source>Lignes:</source>
        <translation>Righe:</translation>
    </message>
    <message>
        <source>Sorties audio</source>
        <translation>Uscite audio</translation>
    </message>
    <message>
        <source>Patch (cocher pour router un canal patch vers une sortie audio de l&apos;hôte)</source>
        <translation>Patch (seleziona per instradare un canale patch verso un&apos;uscita audio dell&apos;host)</translation>
    </message>
    <message>
        <source>(Aucune, non assigné)</source>
        <translation>(Nessuna, non assegnato)</translation>
    </message>
    <message>
        <source>Écran</source>
        <translation>Schermo</translation>
    </message>
    <message>
        <source>Largeur de la sphère dans la surface de projection (100 % = pleine largeur)</source>
        <translation>Larghezza della sfera nella superficie di proiezione (100 % = larghezza piena)</translation>
    </message>
    <message>
        <source>Hauteur de la sphère dans la surface de projection (100 % = pleine hauteur)</source>
        <translation>Altezza della sfera nella superficie di proiezione (100 % = altezza piena)</translation>
    </message>
    <message>
        <source>Décalage horizontal de la sphère (0 = centrée)</source>
        <translation>Spostamento orizzontale della sfera (0 = centrata)</translation>
    </message>
    <message>
        <source>Décalage vertical de la sphère (0 = centrée)</source>
        <translation>Spostamento verticale della sfera (0 = centrata)</translation>
    </message>
    <message>
        <source>Largeur :</source>
        <translation>Larghezza:</translation>
    </message>
    <message>
        <source>Hauteur :</source>
        <translation>Altezza:</translation>
    </message>
    <message>
        <source>Décalage X :</source>
        <translation>Spostamento X:</translation>
    </message>
    <message>
        <source>Décalage Y :</source>
        <translation>Spostamento Y:</translation>
    </message>
    <message>
        <source>Importer une conduite...</source>
        <translation>Importa una scaletta...</translation>
    </message>
    <message>
        <source>L&apos;import d&apos;une conduite n&apos;est pas disponible pendant une session de coworking. Fermez la session, importez, puis relancez-la.</source>
        <translation>L&apos;importazione di una scaletta non è disponibile durante una sessione di coworking. Chiudi la sessione, importa, poi riavviala.</translation>
    </message>
    <message>
        <source>Ce fichier n&apos;est pas une conduite QLab 5 lisible.</source>
        <translation>Questo file non è una scaletta QLab 5 leggibile.</translation>
    </message>
    <message>
        <source>Médias introuvables :</source>
        <translation>Media non trovati:</translation>
    </message>
    <message>
        <source>Indiquer le dossier où ils se trouvent ?</source>
        <translation>Indicare la cartella in cui si trovano?</translation>
    </message>
    <message>
        <source>Dossier des médias</source>
        <translation>Cartella dei media</translation>
    </message>
    <message>
        <source>Rapport d&apos;import</source>
        <translation>Rapporto di importazione</translation>
    </message>
    <message>
        <source>Importées :</source>
        <translation>Importate:</translation>
    </message>
    <message>
        <source>Partielles :</source>
        <translation>Parziali:</translation>
    </message>
    <message>
        <source>Non importées :</source>
        <translation>Non importate:</translation>
    </message>
    <message>
        <source>Une cue sans équivalent est gardée désarmée, avec son numéro et son nom : la conduite garde sa numérotation.</source>
        <translation>Una cue senza equivalente viene mantenuta disarmata, con il suo numero e il suo nome: la scaletta conserva la sua numerazione.</translation>
    </message>
    <message>
        <source>Détail</source>
        <translation>Dettaglio</translation>
    </message>
    <message>
        <source>Importée</source>
        <translation>Importata</translation>
    </message>
    <message>
        <source>Partielle</source>
        <translation>Parziale</translation>
    </message>
    <message>
        <source>Non importée</source>
        <translation>Non importata</translation>
    </message>
    <message>
        <source>Média introuvable : {chemin}</source>
        <translation>Media non trovato: {chemin}</translation>
    </message>
    <message>
        <source>Surface de projection à choisir</source>
        <translation>Superficie di proiezione da scegliere</translation>
    </message>
    <message>
        <source>Fondu d&apos;entrée ou de sortie de QLab non repris</source>
        <translation>Dissolvenza di entrata o di uscita di QLab non ripresa</translation>
    </message>
    <message>
        <source>Destination réseau inconnue</source>
        <translation>Destinazione di rete sconosciuta</translation>
    </message>
    <message>
        <source>Message OSC vide</source>
        <translation>Messaggio OSC vuoto</translation>
    </message>
    <message>
        <source>Message MIDI repris de QLab (commande {commande}, canal {canal}, {octet1}, {octet2}) : vérifier le type et la sortie MIDI</source>
        <translation>Messaggio MIDI ripreso da QLab (comando {commande}, canale {canal}, {octet1}, {octet2}): verificare il tipo e l&apos;uscita MIDI</translation>
    </message>
    <message>
        <source>Message MIDI de QLab non pris en charge (type {type}, commande {commande})</source>
        <translation>Messaggio MIDI di QLab non supportato (tipo {type}, comando {commande})</translation>
    </message>
    <message>
        <source>Aucun niveau ni opacité à faire varier</source>
        <translation>Nessun livello né opacità da variare</translation>
    </message>
    <message>
        <source>Cible introuvable</source>
        <translation>Target non trovato</translation>
    </message>
    <message>
        <source>Note de QLab reprise en séparateur</source>
        <translation>Nota di QLab ripresa come separatore</translation>
    </message>
    <message>
        <source>Cue QLab « {type} » sans équivalent dans Torvaline</source>
        <translation>Cue QLab &quot;{type}&quot; senza equivalente in Torvaline</translation>
    </message>
    <message>
        <source>Groupe déplié : ses cues prennent sa place, un GO chacune</source>
        <translation>Gruppo espanso: le sue cue prendono il suo posto, un GO ciascuna</translation>
    </message>
    <message>
        <source>Mode de groupe QLab {mode} repris en lecture enchaînée : à vérifier</source>
        <translation>Modalità di gruppo QLab {mode} ripresa come riproduzione concatenata: da verificare</translation>
    </message>
    <message>
        <source>Aucun hôte assigné - la cue ne peut pas être lancée</source>
        <translation>Nessun host assegnato - la cue non può essere avviata</translation>
    </message>
    <message>
        <source>Protocole :</source>
        <translation>Protocollo:</translation>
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
        <translation>Testo (UTF-8)</translation>
    </message>
    <message>
        <source>Hexadécimal</source>
        <translation>Esadecimale</translation>
    </message>
    <message>
        <source>Format du message</source>
        <translation>Formato del messaggio</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Messaggio</translation>
    </message>
    <message>
        <source>Message :</source>
        <translation>Messaggio:</translation>
    </message>
    <message>
        <source>Aucune (message seul)</source>
        <translation>Nessuna (solo messaggio)</translation>
    </message>
    <message>
        <source>Fin de ligne ajoutée</source>
        <translation>Fine riga aggiunta</translation>
    </message>
    <message>
        <source>Fin de ligne :</source>
        <translation>Fine riga:</translation>
    </message>
    <message>
        <source>Délai de connexion</source>
        <translation>Timeout di connessione</translation>
    </message>
    <message>
        <source>Délai de connexion :</source>
        <translation>Timeout di connessione:</translation>
    </message>
    <message>
        <source>Dernier envoi :</source>
        <translation>Ultimo invio:</translation>
    </message>
    <message>
        <source>Message refusé : plus de {max} octets</source>
        <translation>Messaggio rifiutato: più di {max} byte</translation>
    </message>
    <message>
        <source>Message refusé : hexadécimal invalide (chiffres 0-9 et A-F, par paires, espaces permis)</source>
        <translation>Messaggio rifiutato: esadecimale non valido (cifre 0-9 e A-F, a coppie, spazi consentiti)</translation>
    </message>
    <message>
        <source>Message refusé</source>
        <translation>Messaggio rifiutato</translation>
    </message>
    <message>
        <source>Aucun serveur MQTT assigné - la cue ne peut pas être lancée</source>
        <translation>Nessun server MQTT assegnato - la cue non può essere avviata</translation>
    </message>
    <message>
        <source>Serveur MQTT</source>
        <translation>Server MQTT</translation>
    </message>
    <message>
        <source>Serveur MQTT :</source>
        <translation>Server MQTT:</translation>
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
        <translation>0: al massimo una volta</translation>
    </message>
    <message>
        <source>1 : au moins une fois (accusé de réception)</source>
        <translation>1: almeno una volta (conferma di ricezione)</translation>
    </message>
    <message>
        <source>Conserver sur le serveur (retain)</source>
        <translation>Conserva sul server (retain)</translation>
    </message>
    <message>
        <source>Sujet refusé : ni + ni # dans un sujet de publication</source>
        <translation>Topic rifiutato: né + né # in un topic di pubblicazione</translation>
    </message>
    <message>
        <source>Sujet refusé : caractère nul</source>
        <translation>Topic rifiutato: carattere nullo</translation>
    </message>
    <message>
        <source>Sujet refusé : plus de {max} octets</source>
        <translation>Topic rifiutato: più di {max} byte</translation>
    </message>
    <message>
        <source>Serveurs MQTT (brokers). Une cue MQTT choisit l&apos;un d&apos;entre eux et publie un message sur un sujet. Identifiant et mot de passe restent sur ce poste.</source>
        <translation>Server MQTT (broker). Una cue MQTT sceglie uno di essi e pubblica un messaggio su un topic. Identificativo e password restano su questa postazione.</translation>
    </message>
    <message>
        <source>Modifications non enregistrées</source>
        <translation>Modifiche non salvate</translation>
    </message>
    <message>
        <source>Le projet contient des modifications non enregistrées. Les enregistrer avant de fermer ?</source>
        <translation>Il progetto ha modifiche non salvate. Salvarle prima di chiudere?</translation>
    </message>
    <message>
        <source>Ne pas enregistrer</source>
        <translation>Non salvare</translation>
    </message>
    <message>
        <source>Ce dossier existe déjà et n&apos;est pas vide : les fichiers de même nom y seront remplacés. Continuer ?</source>
        <translation>Questa cartella esiste già e non è vuota: i file con lo stesso nome verranno sostituiti. Continuare?</translation>
    </message>
    <message>
        <source>Sortie « {output} » ({device}) perdue : son coupé jusqu&apos;à son retour</source>
        <translation>Uscita &quot;{output}&quot; ({device}) persa: audio interrotto fino al suo ritorno</translation>
    </message>
    <message>
        <source>Sortie ({device}) perdue : son coupé jusqu&apos;à son retour</source>
        <translation>Uscita ({device}) persa: audio interrotto fino al suo ritorno</translation>
    </message>
    <message>
        <source>Sortie « {output} » ({device}) : ouverture impossible</source>
        <translation>Uscita &quot;{output}&quot; ({device}): impossibile aprirla</translation>
    </message>
    <message>
        <source>Sortie ({device}) : ouverture impossible</source>
        <translation>Uscita ({device}): impossibile aprirla</translation>
    </message>
    <message>
        <source>Sortie « {output} » de retour</source>
        <translation>Uscita &quot;{output}&quot; di nuovo disponibile</translation>
    </message>
    <message>
        <source>Sortie ({device}) de retour</source>
        <translation>Uscita ({device}) di nuovo disponibile</translation>
    </message>
    <message>
        <source>Alerte des sorties audio</source>
        <translation>Avviso uscite audio</translation>
    </message>
    <message>
        <source>Le projet contient des modifications non enregistrées. Les enregistrer avant d&apos;ouvrir un autre projet ?</source>
        <translation>Il progetto ha modifiche non salvate. Salvarle prima di aprire un altro progetto?</translation>
    </message>
    <message>
        <source>Le projet contient des modifications non enregistrées. Les enregistrer avant de créer un nouveau projet ?</source>
        <translation>Il progetto ha modifiche non salvate. Salvarle prima di creare un nuovo progetto?</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir « {fichier} » :
{raison}</source>
        <translation>Impossibile aprire «{fichier}»:
{raison}</translation>
    </message>
    <message>
        <source>Impossible d&apos;enregistrer « {fichier} » :
{raison}</source>
        <translation>Impossibile salvare «{fichier}»:
{raison}</translation>
    </message>
    <message>
        <source>Sauvegarde automatique de {nom} impossible : {erreur}</source>
        <translation>Salvataggio automatico di {nom} non riuscito: {erreur}</translation>
    </message>
    <message>
        <source>Lecture du fichier impossible : {erreur}</source>
        <translation>Impossibile leggere il file: {erreur}</translation>
    </message>
    <message>
        <source>Création d&apos;un fichier dans le dossier impossible : {erreur}</source>
        <translation>Impossibile creare un file nella cartella: {erreur}</translation>
    </message>
    <message>
        <source>Écriture du fichier impossible : {erreur}</source>
        <translation>Impossibile scrivere il file: {erreur}</translation>
    </message>
    <message>
        <source>Remplacement de l&apos;ancien fichier impossible : {erreur}</source>
        <translation>Impossibile sostituire il file precedente: {erreur}</translation>
    </message>
    <message>
        <source>Ce n&apos;est pas un fichier ordinaire</source>
        <translation>Non è un file normale</translation>
    </message>
    <message>
        <source>Le fichier est trop grand</source>
        <translation>Il file è troppo grande</translation>
    </message>
    <message>
        <source>Le chemin contient un caractère nul</source>
        <translation>Il percorso contiene un carattere nullo</translation>
    </message>
    <message>
        <source>Le fichier n&apos;est pas un document JSON valide</source>
        <translation>Il file non è un documento JSON valido</translation>
    </message>
    <message>
        <source>Ce fichier n&apos;est pas un show Torvaline</source>
        <translation>Questo file non è uno show Torvaline</translation>
    </message>
    <message>
        <source>Ce show ne contient aucune liste de cues</source>
        <translation>Questo show non contiene alcuna lista di cue</translation>
    </message>
    <message>
        <source>Contenu du show illisible : {detail}</source>
        <translation>Contenuto dello show illeggibile: {detail}</translation>
    </message>
    <message>
        <source>Un texte du show n&apos;est pas de l&apos;UTF-8 valide</source>
        <translation>Un testo dello show non è UTF-8 valido</translation>
    </message>
    <message>
        <source>Le show ferait {taille} Mo, plus que les {max} Mo qu&apos;un show peut avoir pour se rouvrir : le fichier sur le disque n&apos;a pas été modifié</source>
        <translation>Lo spettacolo occuperebbe {taille} MB, più dei {max} MB che può occupare per essere riaperto: il file sul disco non è stato modificato</translation>
    </message>
    <message>
        <source>Le show contient {nombre} valeurs, plus que les {max} qu&apos;un show peut contenir pour se rouvrir : le fichier sur le disque n&apos;a pas été modifié</source>
        <translation>Lo spettacolo contiene {nombre} valori, più dei {max} che può contenere per essere riaperto: il file sul disco non è stato modificato</translation>
    </message>
    <message>
        <source>Le show contient {nombre} cues, plus que les {max} qu&apos;un show peut contenir pour se rouvrir : le fichier sur le disque n&apos;a pas été modifié</source>
        <translation>Lo spettacolo contiene {nombre} cue, più delle {max} che può contenere per essere riaperto: il file sul disco non è stato modificato</translation>
    </message>
    <message>
        <source>fichier ou dossier introuvable</source>
        <translation>file o cartella inesistente</translation>
    </message>
    <message>
        <source>un élément du chemin n&apos;est pas un dossier</source>
        <translation>una parte del percorso non è una cartella</translation>
    </message>
    <message>
        <source>permission refusée</source>
        <translation>permesso negato</translation>
    </message>
    <message>
        <source>c&apos;est un dossier</source>
        <translation>è una cartella</translation>
    </message>
    <message>
        <source>plus de place sur le disque</source>
        <translation>spazio su disco esaurito</translation>
    </message>
    <message>
        <source>disque en lecture seule</source>
        <translation>disco di sola lettura</translation>
    </message>
    <message>
        <source>erreur d&apos;entrée-sortie du disque</source>
        <translation>errore di input/output del disco</translation>
    </message>
    <message>
        <source>fichier occupé par un autre programme</source>
        <translation>file in uso da un altro programma</translation>
    </message>
    <message>
        <source>nom de fichier trop long</source>
        <translation>nome del file troppo lungo</translation>
    </message>
    <message>
        <source>trop de liens symboliques dans le chemin</source>
        <translation>troppi collegamenti simbolici nel percorso</translation>
    </message>
    <message>
        <source>trop de fichiers ouverts</source>
        <translation>troppi file aperti</translation>
    </message>
    <message>
        <source>mémoire insuffisante</source>
        <translation>memoria insufficiente</translation>
    </message>
    <message>
        <source>erreur du système n° {code}</source>
        <translation>errore di sistema n. {code}</translation>
    </message>
    <message>
        <source>Seul un projet qui a déjà un fichier est enregistré automatiquement ; pendant la lecture d&apos;une cue, l&apos;enregistrement attend la fin de la lecture.</source>
        <translation>Viene salvato automaticamente solo un progetto che ha già un file; mentre una cue è in riproduzione, il salvataggio attende la fine della riproduzione.</translation>
    </message>
    <message>
        <source>Le fichier ne contient ni mot de passe ni jeton, et seul votre compte peut le lire.</source>
        <translation>Il file non contiene password né token, e solo il tuo account può leggerlo.</translation>
    </message>
    <message>
        <source>Les réglages n&apos;ont pas pu être enregistrés : {error}</source>
        <translation>Impossibile salvare le impostazioni: {error}</translation>
    </message>
    <message>
        <source>Ce fichier change l&apos;accès aux serveurs de cette machine :</source>
        <translation>Questo file cambia l&apos;accesso ai server di questa macchina:</translation>
    </message>
    <message>
        <source>Importer sans changer les serveurs</source>
        <translation>Importa senza modificare i server</translation>
    </message>
    <message>
        <source>Réglages importés.</source>
        <translation>Impostazioni importate.</translation>
    </message>
    <message>
        <source>Valeurs ignorées (type ou plage incorrects) : {keys}</source>
        <translation>Valori ignorati (tipo o intervallo errato): {keys}</translation>
    </message>
    <message>
        <source>Fader d&apos;executor avec fondu</source>
        <translation>Fader dell&apos;executor con dissolvenza</translation>
    </message>
    <message>
        <source>Executor</source>
        <translation>Executor</translation>
    </message>
    <message>
        <source>Durée fondu (s)</source>
        <translation>Durata dissolvenza (s)</translation>
    </message>
    <message>
        <source>Aller à (timecode ou secondes)</source>
        <translation>Vai a (timecode o secondi)</translation>
    </message>
    <message>
        <source>Timecode (HH:MM:SS:FF) ou secondes</source>
        <translation>Timecode (HH:MM:SS:FF) o secondi</translation>
    </message>
    <message>
        <source>Scène suivante (liste A)</source>
        <translation>Scena successiva (lista A)</translation>
    </message>
    <message>
        <source>Préparer N° de scène (étape 1/2)</source>
        <translation>Preparare n. di scena (passo 1/2)</translation>
    </message>
    <message>
        <source>Index de scène dans la Show</source>
        <translation>Indice di scena nello Show</translation>
    </message>
    <message>
        <source>Déclencher GO sur scène préparée (étape 2/2)</source>
        <translation>Attivare GO sulla scena preparata (passo 2/2)</translation>
    </message>
    <message>
        <source>{adresse} (indisponible)</source>
        <translation>{adresse} (non disponibile)</translation>
    </message>
    <message>
        <source>Afficher le jeton</source>
        <translation>Mostra il token</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir la mire : {raison}</source>
        <translation>Impossibile aprire il pattern di test: {raison}</translation>
    </message>
    <message>
        <source>Fichier introuvable - la cue ne peut pas être lancée</source>
        <translation>File non trovato - la cue non può essere avviata</translation>
    </message>
    <message>
        <source>Fichier illisible - la cue ne peut pas être lancée</source>
        <translation>File illeggibile - la cue non può essere avviata</translation>
    </message>
    <message>
        <source>Format de fichier non pris en charge - la cue ne peut pas être lancée</source>
        <translation>Formato di file non supportato - la cue non può essere avviata</translation>
    </message>
    <message>
        <source>Surface « {surface} » : écran {n} non connecté, image envoyée sur l&apos;écran {m}</source>
        <translation>Superficie «{surface}»: schermo {n} non collegato, immagine inviata allo schermo {m}</translation>
    </message>
    <message>
        <source>Impossible de lire la vidéo « {fichier} » : {raison}</source>
        <translation>Impossibile riprodurre il video &quot;{fichier}&quot;: {raison}</translation>
    </message>
    <message>
        <source>Impossible de lire le flux « {adresse} » : {raison}</source>
        <translation>Impossibile riprodurre il flusso &quot;{adresse}&quot;: {raison}</translation>
    </message>
    <message>
        <source>aucun fichier</source>
        <translation>nessun file</translation>
    </message>
    <message>
        <source>aucune fenêtre de sortie</source>
        <translation>nessuna finestra di uscita</translation>
    </message>
    <message>
        <source>adresse de flux non réseau</source>
        <translation>indirizzo di flusso non di rete</translation>
    </message>
    <message>
        <source>une cue vidéo n&apos;ouvre que des fichiers locaux</source>
        <translation>una cue video apre solo file locali</translation>
    </message>
    <message>
        <source>média illisible</source>
        <translation>media illeggibile</translation>
    </message>
    <message>
        <source>Image introuvable : {fichier}</source>
        <translation>Immagine non trovata: {fichier}</translation>
    </message>
    <message>
        <source>Image illisible (format inconnu ou fichier endommagé) : {fichier}</source>
        <translation>Immagine illeggibile (formato sconosciuto o file danneggiato): {fichier}</translation>
    </message>
    <message>
        <source>Image refusée : {fichier} annonce {largeur} x {hauteur} pixels, au-delà de la limite de {limite} mégapixels</source>
        <translation>Immagine rifiutata: {fichier} dichiara {largeur} x {hauteur} pixel, oltre il limite di {limite} megapixel</translation>
    </message>
    <message>
        <source>Image refusée : {fichier} pèse {taille} Mo, trop pour les pixels qu&apos;il annonce</source>
        <translation>Immagine rifiutata: {fichier} pesa {taille} MB, troppo per i pixel che dichiara</translation>
    </message>
    <message>
        <source>Image refusée : trop lourde pour les pixels qu&apos;elle annonce, ou de plus de {limite} mégapixels</source>
        <translation>Immagine rifiutata: troppo pesante per i pixel che dichiara, o più di {limite} megapixel</translation>
    </message>
    <message>
        <source>Texte refusé : plus de {octets} octets ou de {lignes} lignes</source>
        <translation>Testo rifiutato: più di {octets} byte o {lignes} righe</translation>
    </message>
    <message>
        <source>Lecture de l&apos;image interrompue : {fichier}</source>
        <translation>Lettura dell&apos;immagine interrotta: {fichier}</translation>
    </message>
    <message>
        <source>ouverture impossible : {raison}</source>
        <translation>impossibile aprire: {raison}</translation>
    </message>
    <message>
        <source>le fichier n&apos;est pas une vidéo que le programme sait lire</source>
        <translation>il file non è un video che il programma sa leggere</translation>
    </message>
    <message>
        <source>aucune réponse en {secondes} s</source>
        <translation>nessuna risposta entro {secondes} s</translation>
    </message>
    <message>
        <source>aucune image dans le flux</source>
        <translation>nessuna immagine nel flusso</translation>
    </message>
    <message>
        <source>aucune piste image ni son</source>
        <translation>nessuna traccia video né audio</translation>
    </message>
    <message>
        <source>FFmpeg n&apos;a pas de décodeur pour {codec}</source>
        <translation>FFmpeg non ha un decoder per {codec}</translation>
    </message>
    <message>
        <source>décodeur {codec} inutilisable : {raison}</source>
        <translation>decoder {codec} inutilizzabile: {raison}</translation>
    </message>
    <message>
        <source>aucune image reçue depuis {secondes} s</source>
        <translation>nessuna immagine ricevuta da {secondes} s</translation>
    </message>
    <message>
        <source>lecture interrompue : {raison}</source>
        <translation>lettura interrotta: {raison}</translation>
    </message>
    <message>
        <source>décodage impossible : {raison}</source>
        <translation>impossibile decodificare: {raison}</translation>
    </message>
    <message>
        <source>image {format} impossible à convertir</source>
        <translation>impossibile convertire l&apos;immagine {format}</translation>
    </message>
    <message>
        <source>erreur du décodeur : {raison}</source>
        <translation>errore del decoder: {raison}</translation>
    </message>
    <message>
        <source>erreur inconnue du décodeur</source>
        <translation>errore sconosciuto del decoder</translation>
    </message>
    <message>
        <source>adresse non prise en charge ({schema})</source>
        <translation>indirizzo non supportato ({schema})</translation>
    </message>
    <message>
        <source>Adresse d&apos;écoute :</source>
        <translation>Indirizzo di ascolto:</translation>
    </message>
    <message>
        <source>Code de session :</source>
        <translation>Codice di sessione:</translation>
    </message>
    <message>
        <source>Session hébergée : donnez ce code aux collaborateurs.</source>
        <translation>Sessione ospitata: comunica questo codice ai collaboratori.</translation>
    </message>
    <message>
        <source>Nouveau code</source>
        <translation>Nuovo codice</translation>
    </message>
    <message>
        <source>Les machines déjà admises gardent leur accès ; seules les prochaines connexions demandent le nouveau code.</source>
        <translation>Le macchine già ammesse mantengono l&apos;accesso; solo le prossime connessioni richiedono il nuovo codice.</translation>
    </message>
    <message>
        <source>Empreinte de cet hôte : {empreinte}</source>
        <translation>Impronta di questo host: {empreinte}</translation>
    </message>
    <message>
        <source>Connecté à {hote}</source>
        <translation>Connesso a {hote}</translation>
    </message>
    <message>
        <source>Empreinte de l&apos;hôte : {empreinte}</source>
        <translation>Impronta dell&apos;host: {empreinte}</translation>
    </message>
    <message>
        <source>Empreinte de l&apos;hôte : en attente de la connexion…</source>
        <translation>Impronta dell&apos;host: in attesa della connessione…</translation>
    </message>
    <message>
        <source>Révoquer</source>
        <translation>Revoca</translation>
    </message>
    <message>
        <source>Retire l&apos;accès de cette machine et ferme ses connexions ; elle devra de nouveau saisir le code de session.</source>
        <translation>Revoca l&apos;accesso di questa macchina e chiude le sue connessioni; dovrà inserire di nuovo il codice di sessione.</translation>
    </message>
    <message>
        <source>Donne le contrôle complet du spectacle et des appareils de cette machine.</source>
        <translation>Dà a questa macchina il controllo completo dello spettacolo e dei dispositivi.</translation>
    </message>
    <message>
        <source>Lecture seule : votre niveau d&apos;accès ne permet pas de modifier le routage de l&apos;hôte.</source>
        <translation>Sola lettura: il tuo livello di accesso non consente di modificare il routing dell&apos;host.</translation>
    </message>
    <message>
        <source>(inconnu : %1)</source>
        <translation>(sconosciuto: %1)</translation>
    </message>
    <message>
        <source>Supprimer la sortie « %1 » de la machine hôte ?</source>
        <translation>Eliminare l&apos;uscita «%1» dal computer host?</translation>
    </message>
    <message>
        <source>Surfaces placées sur cette sortie : %1</source>
        <translation>Superfici posizionate su questa uscita: %1</translation>
    </message>
    <message>
        <source>Supprimer la sortie</source>
        <translation>Elimina uscita</translation>
    </message>
    <message>
        <source>Supprimer la surface</source>
        <translation>Elimina superficie</translation>
    </message>
    <message>
        <source>Supprimer la surface « %1 » de la machine hôte ?</source>
        <translation>Eliminare la superficie «%1» dal computer host?</translation>
    </message>
    <message>
        <source>Supprimer la sortie audio</source>
        <translation>Elimina uscita audio</translation>
    </message>
    <message>
        <source>Supprimer la sortie audio « %1 » de la machine hôte ? Le patch ne l&apos;utilisera plus.</source>
        <translation>Eliminare l&apos;uscita audio «%1» dal computer host? Il patch non la userà più.</translation>
    </message>
    <message>
        <source>Saisir une nouvelle valeur pour remplacer celle de l&apos;hôte. Elle est envoyée chiffrée à l&apos;hôte et n&apos;est pas conservée sur cette machine. Laissé vide, la valeur de l&apos;hôte est conservée. Elle ne s&apos;efface que sur la machine hôte.</source>
        <translation>Digitare un nuovo valore per sostituire quello dell&apos;host. Viene inviato cifrato all&apos;host e non viene conservato su questa macchina. Se lasciato vuoto, il valore dell&apos;host resta invariato. Si può cancellare solo sulla macchina host.</translation>
    </message>
    <message>
        <source>Port invalide : un nombre entier de 1 à 65535. Rien n&apos;a été envoyé.</source>
        <translation>Porta non valida: un numero intero da 1 a 65535. Non è stato inviato nulla.</translation>
    </message>
    <message>
        <source>Autoriser l&apos;assistant à piloter la lecture (GO, stop, pause)</source>
        <translation>Consenti all&apos;assistente di controllare la riproduzione (GO, stop, pausa)</translation>
    </message>
    <message>
        <source>Sans cette case, l&apos;assistant peut lire et modifier la conduite mais ne peut rien lancer ni arrêter sur scène.</source>
        <translation>Senza questa casella, l&apos;assistente può leggere e modificare la scaletta ma non può avviare né fermare nulla in scena.</translation>
    </message>
    <message>
        <source>Assistant : {outil} {cue}</source>
        <translation>Assistente: {outil} {cue}</translation>
    </message>
    <message>
        <source>Média trouvé sous un nom qui ne diffère que par la casse : {chemin}</source>
        <translation>Media trovato con un nome che differisce solo per maiuscole e minuscole: {chemin}</translation>
    </message>
    <message>
        <source>Nombre de lectures QLab {nombre} ramené à {limite}</source>
        <translation>Numero di riproduzioni QLab {nombre} ridotto a {limite}</translation>
    </message>
    <message>
        <source>⏳</source>
        <translation>⏳</translation>
    </message>
    <message>
        <source>Aperçu seul (rien sur les écrans)</source>
        <translation>Solo anteprima (niente sugli schermi)</translation>
    </message>
    <message>
        <source>Les cues lancées ensuite ne s&apos;affichent que dans ce moniteur, pas sur les écrans (répétition)</source>
        <translation>Le cue avviate d&apos;ora in poi si vedono solo in questo monitor, non sugli schermi (prova)</translation>
    </message>
    <message>
        <source>⚠ Surface de taille nulle</source>
        <translation>⚠ Superficie di dimensione nulla</translation>
    </message>
    <message>
        <source>⚠ Fenêtres impossibles à composer : {n}</source>
        <translation>⚠ Finestre impossibili da comporre: {n}</translation>
    </message>
    <message>
        <source>⚠ Source absente des réglages</source>
        <translation>⚠ Sorgente non più nelle impostazioni</translation>
    </message>
    <message>
        <source>Valeur MIDI de QLab {valeur} ramenée à {limite}</source>
        <translation>Valore MIDI di QLab {valeur} riportato a {limite}</translation>
    </message>
    <message>
        <source>... et {n} autres</source>
        <translation>... e altri {n}</translation>
    </message>
    <message>
        <source>Torvaline peut envoyer une fois par jour des statistiques d&apos;usage anonymes : version, système, langue et familles de fonctions utilisées, sans nom ni contenu de spectacle. Les autoriser ?</source>
        <translation>Torvaline può inviare una volta al giorno statistiche d&apos;uso anonime: versione, sistema, lingua e famiglie di funzioni usate, senza nome né contenuto dello spettacolo. Consentirle?</translation>
    </message>
    <message>
        <source>Voir le contenu</source>
        <translation>Vedi il contenuto</translation>
    </message>
    <message>
        <source>Contenu des statistiques d&apos;usage</source>
        <translation>Contenuto delle statistiche d&apos;uso</translation>
    </message>
    <message>
        <source>Modification refusée : liaison avec l&apos;hôte coupée</source>
        <translation>Modifica rifiutata: collegamento con l&apos;host interrotto</translation>
    </message>
    <message>
        <source>Commande refusée : liaison avec l&apos;hôte coupée</source>
        <translation>Comando rifiutato: collegamento con l&apos;host interrotto</translation>
    </message>
    <message>
        <source>Modification refusée : accès {niveau}</source>
        <translation>Modifica rifiutata: accesso {niveau}</translation>
    </message>
    <message>
        <source>Commande refusée : accès {niveau}</source>
        <translation>Comando rifiutato: accesso {niveau}</translation>
    </message>
    <message>
        <source>Ajout refusé : des groupes seraient imbriqués sur plus de {max} niveaux</source>
        <translation>Aggiunta rifiutata: i gruppi sarebbero annidati su più di {max} livelli</translation>
    </message>
    <message>
        <source>Ajout refusé : le show passerait les {max} cues qu&apos;il peut contenir</source>
        <translation>Aggiunta rifiutata: lo spettacolo supererebbe le {max} cue che può contenere</translation>
    </message>
    <message>
        <source>Plafond de {limite} cues du show atteint : cette cue et toutes les suivantes ne sont pas reprises</source>
        <translation>Raggiunto il limite di {limite} cue dello spettacolo: questa cue e tutte le successive non sono importate</translation>
    </message>
    <message>
        <source>Groupes imbriqués sur plus de {limite} niveaux : les cues de ce groupe ne sont pas reprises</source>
        <translation>Gruppi annidati su più di {limite} livelli: le cue di questo gruppo non sono importate</translation>
    </message>
    <message>
        <source>Nom de plus de {limite} caractères, coupé</source>
        <translation>Nome più lungo di {limite} caratteri, troncato</translation>
    </message>
    <message>
        <source>Numéro de plus de {limite} caractères, coupé</source>
        <translation>Numero più lungo di {limite} caratteri, troncato</translation>
    </message>
    <message>
        <source>Notes de plus de {limite} caractères, coupées</source>
        <translation>Note più lunghe di {limite} caratteri, troncate</translation>
    </message>
    <message>
        <source>Géométrie vidéo de QLab non reprise : {champs}</source>
        <translation>Geometria video di QLab non ripresa: {champs}</translation>
    </message>
    <message>
        <source>Les cues qu&apos;elle contient ne sont pas reprises</source>
        <translation>Le cue che contiene non sono importate</translation>
    </message>
    <message>
        <source>Erreur inconnue.</source>
        <translation>Errore sconosciuto.</translation>
    </message>
    <message>
        <source>La conduite n&apos;a pas pu être convertie.</source>
        <translation>Non è stato possibile convertire la scaletta.</translation>
    </message>
    <message>
        <source>« {name} » ({machine}, adresse {address}) souhaite rejoindre la session.
Quel niveau d&apos;accès lui accorder ?</source>
        <translation>&quot;{name}&quot; ({machine}, indirizzo {address}) chiede di partecipare alla sessione.
Quale livello di accesso concedere?</translation>
    </message>
    <message>
        <source>Machines appairées avec cet hôte, connectées ou non. Ajustez le niveau d&apos;accès de chacune ; le changement est immédiat.</source>
        <translation>Computer associati a questo host, connessi o no. Regola il livello di accesso di ciascuno; la modifica è immediata.</translation>
    </message>
    <message>
        <source>Aucune machine appairée.</source>
        <translation>Nessun computer associato.</translation>
    </message>
    <message>
        <source>Connectée</source>
        <translation>Connesso</translation>
    </message>
    <message>
        <source>Hors ligne, dernier contact le {date}</source>
        <translation>Non in linea, ultimo contatto il {date}</translation>
    </message>
    <message>
        <source>Hors ligne, dernier contact inconnu</source>
        <translation>Non in linea, ultimo contatto sconosciuto</translation>
    </message>
    <message>
        <source>Coworking : l&apos;hôte refuse pour l&apos;instant les appairages depuis cette adresse (trop de codes faux) ; nouvel essai automatique</source>
        <translation>Coworking: l&apos;host rifiuta per ora gli abbinamenti da questo indirizzo (troppi codici errati); nuovo tentativo automatico</translation>
    </message>
    <message>
        <source>Cocher cette case donne votre accord à l&apos;envoi ; la décocher le retire.</source>
        <translation>Selezionando questa casella acconsenti all&apos;invio; deselezionandola revochi il consenso.</translation>
    </message>
    <message>
        <source>Comportement Stop All</source>
        <translation>Comportamento di Stop All</translation>
    </message>
    <message>
        <source>Afficher / Masquer l&apos;inspector</source>
        <translation>Mostra / Nascondi l&apos;Inspector</translation>
    </message>
    <message>
        <source>Le système n&apos;a pas pu ouvrir le dossier des journaux. Il se trouve ici :</source>
        <translation>Il sistema non è riuscito ad aprire la cartella dei log. Si trova qui:</translation>
    </message>
    <message>
        <source>Fichier créé sur le Bureau :
{name}

Envoyez-le en pièce jointe à {adresse} en décrivant le problème rencontré.</source>
        <translation>File creato sul Desktop:
{name}

Invialo come allegato a {adresse} descrivendo il problema riscontrato.</translation>
    </message>
    <message>
        <source>Fichier créé sur le Bureau :
{name}

Joignez-le à votre demande d&apos;aide en décrivant le problème rencontré.</source>
        <translation>File creato sul Desktop:
{name}

Allegalo alla tua richiesta di assistenza descrivendo il problema riscontrato.</translation>
    </message>
    <message>
        <source>Cue {type}</source>
        <translation>Cue {type}</translation>
    </message>
    <message>
        <source>Flux</source>
        <translation>Flusso</translation>
    </message>
    <message>
        <source>Fondu</source>
        <translation>Dissolvenza</translation>
    </message>
    <message>
        <source>Attente</source>
        <translation>Attesa</translation>
    </message>
    <message>
        <source>Aller à</source>
        <translation>Vai a</translation>
    </message>
    <message>
        <source>Séparateur</source>
        <translation>Separatore</translation>
    </message>
    <message>
        <source>Enregistré : {chemin}</source>
        <translation>Salvato: {chemin}</translation>
    </message>
    <message>
        <source>Coworking : {action} indisponible en mode client</source>
        <translation>Coworking: {action} non disponibile in modalità client</translation>
    </message>
    <message>
        <source>nouveau projet</source>
        <translation>nuovo progetto</translation>
    </message>
    <message>
        <source>ouvrir un projet</source>
        <translation>aprire un progetto</translation>
    </message>
    <message>
        <source>importer des sous-titres</source>
        <translation>importare sottotitoli</translation>
    </message>
    <message>
        <source>annuler</source>
        <translation>annullare</translation>
    </message>
    <message>
        <source>rétablir</source>
        <translation>ripristinare</translation>
    </message>
    <message>
        <source>Serveur MCP : {erreur}</source>
        <translation>Server MCP: {erreur}</translation>
    </message>
    <message>
        <source>Serveur MCP : en écoute sur {adresse}</source>
        <translation>Server MCP: in ascolto su {adresse}</translation>
    </message>
    <message>
        <source>Création :</source>
        <translation>Creazione:</translation>
    </message>
    <message>
        <source>Bundle créé :</source>
        <translation>Pacchetto creato:</translation>
    </message>
    <message>
        <source>Bouge un contrôleur MIDI pour {canal}...</source>
        <translation>Muovi un controller MIDI per {canal}...</translation>
    </message>
    <message>
        <source>CC{numero} assigné ✓</source>
        <translation>CC{numero} assegnato ✓</translation>
    </message>
    <message>
        <source>données illisibles : fichier endommagé ou format inconnu</source>
        <translation>dati illeggibili: file danneggiato o formato sconosciuto</translation>
    </message>
    <message>
        <source>fin du fichier atteinte trop tôt</source>
        <translation>fine del file raggiunta troppo presto</translation>
    </message>
    <message>
        <source>aucun décodeur pour ce format</source>
        <translation>nessun decoder per questo formato</translation>
    </message>
    <message>
        <source>format de fichier inconnu</source>
        <translation>formato di file sconosciuto</translation>
    </message>
    <message>
        <source>type d&apos;adresse non pris en charge</source>
        <translation>tipo di indirizzo non supportato</translation>
    </message>
    <message>
        <source>flux introuvable</source>
        <translation>flusso non trovato</translation>
    </message>
    <message>
        <source>accès refusé par le serveur (401)</source>
        <translation>accesso negato dal server (401)</translation>
    </message>
    <message>
        <source>accès refusé par le serveur (403)</source>
        <translation>accesso negato dal server (403)</translation>
    </message>
    <message>
        <source>introuvable sur le serveur (404)</source>
        <translation>non trovato sul server (404)</translation>
    </message>
    <message>
        <source>erreur inconnue</source>
        <translation>errore sconosciuto</translation>
    </message>
    <message>
        <source>connexion refusée</source>
        <translation>connessione rifiutata</translation>
    </message>
    <message>
        <source>délai de connexion dépassé</source>
        <translation>tempo di connessione scaduto</translation>
    </message>
    <message>
        <source>connexion coupée par l&apos;autre machine</source>
        <translation>connessione interrotta dall&apos;altra macchina</translation>
    </message>
    <message>
        <source>réseau inaccessible</source>
        <translation>rete irraggiungibile</translation>
    </message>
    <message>
        <source>machine inaccessible</source>
        <translation>macchina irraggiungibile</translation>
    </message>
    <message>
        <source>Dossier</source>
        <translation>Cartella</translation>
    </message>
    <message>
        <source>Lecteur</source>
        <translation>Unità</translation>
    </message>
    <message>
        <source>Raccourci</source>
        <translation>Collegamento</translation>
    </message>
    <message>
        <source>Inconnu</source>
        <translation>Sconosciuto</translation>
    </message>
    <message>
        <source>{largeur} x {hauteur} pixels, au-delà de la limite de {limite} mégapixels</source>
        <translation>{largeur} x {hauteur} pixel, oltre il limite di {limite} megapixel</translation>
    </message>
    <message>
        <source>La vidéo « {fichier} » n&apos;a aucune image : seul son son est joué</source>
        <translation>Il video &quot;{fichier}&quot; non ha immagini: viene riprodotto solo l&apos;audio</translation>
    </message>
    <message>
        <source>Coworking HÔTE : en écoute sur {adresse}:{port}</source>
        <translation>Coworking HOST: in ascolto su {adresse}:{port}</translation>
    </message>
    <message>
        <source>Serveur coworking arrêté : {raison}</source>
        <translation>Server coworking arrestato: {raison}</translation>
    </message>
    <message>
        <source>Impossible d&apos;héberger la session sur le port {port} : {raison}</source>
        <translation>Impossibile ospitare la sessione sulla porta {port}: {raison}</translation>
    </message>
    <message>
        <source>En écoute sur le port {port}</source>
        <translation>In ascolto sulla porta {port}</translation>
    </message>
    <message>
        <source>Ouverture du port {port}…</source>
        <translation>Apertura della porta {port}…</translation>
    </message>
    <message>
        <source>Réessayer sur ce port</source>
        <translation>Riprova su questa porta</translation>
    </message>
    <message>
        <source>Coworking : la demande de {nom} n&apos;attend plus de réponse</source>
        <translation>Coworking: la richiesta di {nom} non attende più una risposta</translation>
    </message>
    <message>
        <source>Coworking : %1 reconnecté (%2)</source>
        <translation>Coworking: %1 riconnesso (%2)</translation>
    </message>
    <message>
        <source>Coworking : réponse pour %1 arrivée trop tard, ignorée</source>
        <translation>Coworking: la risposta per %1 è arrivata troppo tardi ed è stata ignorata</translation>
    </message>
    <message>
        <source>Coworking : %1 admis (%2)</source>
        <translation>Coworking: %1 ammesso (%2)</translation>
    </message>
    <message>
        <source>Coworking : %1 refusé</source>
        <translation>Coworking: %1 rifiutato</translation>
    </message>
    <message>
        <source>Coworking : %1 connecté (%2)</source>
        <translation>Coworking: %1 connesso (%2)</translation>
    </message>
    <message>
        <source>Coworking : %1 déconnecté</source>
        <translation>Coworking: %1 disconnesso</translation>
    </message>
    <message>
        <source>Coworking : accès de %1 révoqué</source>
        <translation>Coworking: accesso di %1 revocato</translation>
    </message>
    <message>
        <source>Coworking : identité de l&apos;hôte indisponible (%1)</source>
        <translation>Coworking: identità dell&apos;host non disponibile (%1)</translation>
    </message>
    <message>
        <source>Coworking : %1</source>
        <translation>Coworking: %1</translation>
    </message>
    <message>
        <source>Coworking : action &apos;%1&apos; refusée pour %2 (permission)</source>
        <translation>Coworking: azione &apos;%1&apos; rifiutata per %2 (permesso)</translation>
    </message>
    <message>
        <source>Coworking CLIENT : connecté à %1:%2</source>
        <translation>Coworking CLIENT: connesso a %1:%2</translation>
    </message>
    <message>
        <source>Coworking : arrêté</source>
        <translation>Coworking: arrestato</translation>
    </message>
    <message>
        <source>Coworking : déconnecté (%1)</source>
        <translation>Coworking: disconnesso (%1)</translation>
    </message>
    <message>
        <source>Coworking : hôte vérifié, empreinte %1</source>
        <translation>Coworking: host verificato, impronta %1</translation>
    </message>
    <message>
        <source>Coworking : l&apos;hôte %1 n&apos;a pas prouvé le code de session, connexion abandonnée</source>
        <translation>Coworking: l&apos;host %1 non ha dimostrato il codice di sessione, connessione abbandonata</translation>
    </message>
    <message>
        <source>Coworking : hôte inconnu (%1), saisissez le code de session</source>
        <translation>Coworking: host sconosciuto (%1), inserire il codice di sessione</translation>
    </message>
    <message>
        <source>Coworking : accès %1</source>
        <translation>Coworking: accesso %1</translation>
    </message>
    <message>
        <source>Coworking : action &apos;%1&apos; refusée pour %2 (%3)</source>
        <translation>Coworking: azione &apos;%1&apos; rifiutata per %2 (%3)</translation>
    </message>
    <message>
        <source>Coworking : routing mis à jour (%1)</source>
        <translation>Coworking: routing aggiornato (%1)</translation>
    </message>
    <message>
        <source>Coworking : réglages non enregistrés (%1)</source>
        <translation>Coworking: impostazioni non salvate (%1)</translation>
    </message>
    <message>
        <source>Coworking : mire impossible sur &apos;%1&apos;</source>
        <translation>Coworking: impossibile mostrare il monoscopio su &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Coworking : mire lancée sur &apos;%1&apos; (demande distante)</source>
        <translation>Coworking: monoscopio avviato su &apos;%1&apos; (richiesta remota)</translation>
    </message>
    <message>
        <source>Coworking : mire arrêtée sur &apos;%1&apos; (demande distante)</source>
        <translation>Coworking: monoscopio fermato su &apos;%1&apos; (richiesta remota)</translation>
    </message>
    <message>
        <source>Coworking : demande d&apos;asset refusée (fichier hors projet)</source>
        <translation>Coworking: richiesta di risorsa rifiutata (file fuori dal progetto)</translation>
    </message>
    <message>
        <source>Client coworking arrêté : %1</source>
        <translation>Client coworking arrestato: %1</translation>
    </message>
    <message>
        <source>L&apos;hôte a refusé la modification (%1) ; ses valeurs sont rétablies dans la fenêtre.</source>
        <translation>L&apos;host ha rifiutato la modifica (%1); la finestra mostra di nuovo i suoi valori.</translation>
    </message>
    <message>
        <source>Indisponible avec l&apos;accès {niveau}</source>
        <translation>Non disponibile con l&apos;accesso {niveau}</translation>
    </message>
    <message>
        <source>  +{n} de plus…</source>
        <translation>  +{n} altri…</translation>
    </message>
    <message>
        <source>  + Cue :  </source>
        <translation>  + Cue:  </translation>
    </message>
    <message>
        <source>Manuel (host / adresse directe)</source>
        <translation>Manuale (host / indirizzo diretto)</translation>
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
        <translation>Indirizzo:</translation>
    </message>
    <message>
        <source>Position X/Y :</source>
        <translation>Posizione X/Y:</translation>
    </message>
    <message>
        <source>Rotation X/Y/Z :</source>
        <translation>Rotazione X/Y/Z:</translation>
    </message>
    <message>
        <source>QoS :</source>
        <translation>QoS:</translation>
    </message>
    <message>
        <source>Scale W×H:</source>
        <translation>Scala W×H:</translation>
    </message>
    <message>
        <source>Canal {n} :</source>
        <translation>Canale {n}:</translation>
    </message>
    <message>
        <source>Ch {n}  (ex: Face L, Retour, Sub...)</source>
        <translation>Ch {n}  (es.: Front L, Ritorno, Sub...)</translation>
    </message>
    <message>
        <source>Sortie {n} :</source>
        <translation>Uscita {n}:</translation>
    </message>
    <message>
        <source>OK - Message test envoyé → {adresse}</source>
        <translation>OK - Messaggio di prova inviato → {adresse}</translation>
    </message>
    <message>
        <source>Ouvrir projet</source>
        <translation>Apri progetto</translation>
    </message>
    <message>
        <source>Emplacement du bundle</source>
        <translation>Posizione del bundle</translation>
    </message>
    <message>
        <source>Aucune vidéo</source>
        <translation>Nessun video</translation>
    </message>
    <message>
        <source>{nom} (copie)</source>
        <translation>{nom} (copia)</translation>
    </message>
    <message>
        <source>Médias</source>
        <translation>Media</translation>
    </message>
    <message>
        <source>Sortie LR</source>
        <translation>Uscita LR</translation>
    </message>
    <message>
        <source>Écran par défaut</source>
        <translation>Schermo predefinito</translation>
    </message>
    <message>
        <source>Surface principale</source>
        <translation>Superficie principale</translation>
    </message>
    <message>
        <source>Stop Preview</source>
        <translation>Ferma anteprima</translation>
    </message>
    <message>
        <source>Reset points</source>
        <translation>Ripristina punti</translation>
    </message>
    <message>
        <source>Lier Ch {i} et Ch {n}</source>
        <translation>Collega Ch {i} e Ch {n}</translation>
    </message>
    <message>
        <source>Le fichier n&apos;est pas un document JSON valide : ligne {ligne}, colonne {colonne} ({raison})</source>
        <translation>Il file non è un documento JSON valido: riga {ligne}, colonna {colonne} ({raison})</translation>
    </message>
    <message>
        <source>texte en trop après la valeur</source>
        <translation>testo in più dopo il valore</translation>
    </message>
    <message>
        <source>valeur inconnue</source>
        <translation>valore sconosciuto</translation>
    </message>
    <message>
        <source>valeur attendue, fin du texte</source>
        <translation>valore atteso, fine del testo</translation>
    </message>
    <message>
        <source>valeur attendue</source>
        <translation>valore atteso</translation>
    </message>
    <message>
        <source>imbrication trop profonde</source>
        <translation>annidamento troppo profondo</translation>
    </message>
    <message>
        <source>clé attendue</source>
        <translation>chiave attesa</translation>
    </message>
    <message>
        <source>« : » attendu</source>
        <translation>atteso «:»</translation>
    </message>
    <message>
        <source>« , » ou « } » attendu</source>
        <translation>atteso «,» o «}»</translation>
    </message>
    <message>
        <source>« , » ou « ] » attendu</source>
        <translation>atteso «,» o «]»</translation>
    </message>
    <message>
        <source>échappement \u incomplet</source>
        <translation>escape \u incompleto</translation>
    </message>
    <message>
        <source>échappement \u invalide</source>
        <translation>escape \u non valido</translation>
    </message>
    <message>
        <source>texte UTF-8 invalide</source>
        <translation>testo UTF-8 non valido</translation>
    </message>
    <message>
        <source>texte non terminé</source>
        <translation>testo non terminato</translation>
    </message>
    <message>
        <source>caractère de contrôle dans un texte</source>
        <translation>carattere di controllo in un testo</translation>
    </message>
    <message>
        <source>demi-caractère UTF-16 isolé</source>
        <translation>surrogato UTF-16 isolato</translation>
    </message>
    <message>
        <source>échappement inconnu</source>
        <translation>escape sconosciuto</translation>
    </message>
    <message>
        <source>nombre invalide</source>
        <translation>numero non valido</translation>
    </message>
    <message>
        <source>nombre trop grand</source>
        <translation>numero troppo grande</translation>
    </message>
    <message>
        <source>{nombre} textes de ce show dépassaient leur longueur maximale et ont été coupés à l&apos;ouverture. Le show les gardera coupés quand il sera enregistré :</source>
        <translation>{nombre} testi di questo spettacolo superavano la lunghezza massima e sono stati tagliati all&apos;apertura. Lo spettacolo li salverà tagliati:</translation>
    </message>
    <message>
        <source>{cue} : « {champ} » coupé à {limite} octets</source>
        <translation>{cue}: «{champ}» tagliato a {limite} byte</translation>
    </message>
    <message>
        <source>{cue} : « {champ} » coupé à {limite} éléments</source>
        <translation>{cue}: «{champ}» tagliato a {limite} elementi</translation>
    </message>
    <message>
        <source>{cue} : « {champ} » coupé à {limite} caractères</source>
        <translation>{cue}: «{champ}» tagliato a {limite} caratteri</translation>
    </message>
    <message>
        <source>Textes coupés</source>
        <translation>Testi tagliati</translation>
    </message>
    <message>
        <source>Adresse OSC de plus de {limite} caractères, coupée</source>
        <translation>Indirizzo OSC di oltre {limite} caratteri, tagliato</translation>
    </message>
    <message>
        <source>Message OSC coupé à {nombre} arguments de {limite} caractères au plus</source>
        <translation>Messaggio OSC tagliato a {nombre} argomenti di al massimo {limite} caratteri</translation>
    </message>
    <message>
        <source>Nom de liste de plus de {limite} caractères, coupé</source>
        <translation>Nome di lista di oltre {limite} caratteri, tagliato</translation>
    </message>
    <message>
        <source>Aucun numéro après « {precedent} » ne tient en {limite} caractères : cue laissée sans numéro</source>
        <translation>Nessun numero dopo «{precedent}» sta in {limite} caratteri: cue lasciata senza numero</translation>
    </message>
    <message>
        <source>Taille maximale d&apos;un show ({limite} Mo) atteinte : cette cue et toutes les suivantes ne sont pas reprises</source>
        <translation>Dimensione massima di uno spettacolo ({limite} MB) raggiunta: questa cue e tutte le seguenti non sono importate</translation>
    </message>
    <message>
        <source>{champ} : un collaborateur a mis « {valeur} »</source>
        <translation>{champ}: un collaboratore ha impostato «{valeur}»</translation>
    </message>
    <message>
        <source>Votre saisie est gardée : Appliquer l&apos;enregistre, Annuler reprend la sienne.</source>
        <translation>Il suo valore è conservato: Applica lo salva, Annulla prende quello del collaboratore.</translation>
    </message>
    <message>
        <source>Un collaborateur a changé aussi des champs que vous modifiez ; vos valeurs, marquées d&apos;un point orange, sont gardées : Appliquer les enregistre, Annuler reprend les siennes.</source>
        <translation>Un collaboratore ha modificato anche campi che sta modificando; i suoi valori, segnati da un punto arancione, sono conservati: Applica li salva, Annulla prende quelli del collaboratore.</translation>
    </message>
    <message>
        <source>Valeur refusée : l&apos;hôte accepte de {min} à {max}. Rien n&apos;a été envoyé.</source>
        <translation>Valore rifiutato: l&apos;host accetta da {min} a {max}. Non è stato inviato nulla.</translation>
    </message>
    <message>
        <source>Modification refusée par l&apos;hôte ({raison}) : {modification}</source>
        <translation>Modifica rifiutata dall&apos;host ({raison}): {modification}</translation>
    </message>
    <message>
        <source>Non transmis à l&apos;hôte, à refaire si besoin : {modification}</source>
        <translation>Non trasmesso all&apos;host, ripetere se necessario: {modification}</translation>
    </message>
    <message>
        <source>{n} modification(s) en attente de l&apos;hôte, renvoyée(s) à la reconnexion</source>
        <translation>{n} modifica/e in attesa dell&apos;host, reinviata/e alla riconnessione</translation>
    </message>
    <message>
        <source>modification de « {nom} »</source>
        <translation>modifica di «{nom}»</translation>
    </message>
    <message>
        <source>ajout de « {nom} »</source>
        <translation>aggiunta di «{nom}»</translation>
    </message>
    <message>
        <source>suppression de « {nom} »</source>
        <translation>eliminazione di «{nom}»</translation>
    </message>
    <message>
        <source>opération {type}</source>
        <translation>operazione {type}</translation>
    </message>
    <message>
        <source>Sans réponse de l&apos;hôte à la fermeture de la session : {modification}</source>
        <translation>Nessuna risposta dall&apos;host alla chiusura della sessione: {modification}</translation>
    </message>
    <message>
        <source>Révoquer l&apos;accès</source>
        <translation>Revoca l&apos;accesso</translation>
    </message>
    <message>
        <source>Révoquer l&apos;accès de « {nom} » ? Ses connexions sont fermées tout de suite ; cette machine devra de nouveau saisir le code de session.</source>
        <translation>Revocare l&apos;accesso di «{nom}»? Le sue connessioni vengono chiuse subito; questa macchina dovrà inserire di nuovo il codice di sessione.</translation>
    </message>
    <message>
        <source>L&apos;hôte a fermé la session.</source>
        <translation>L&apos;host ha chiuso la sessione.</translation>
    </message>
    <message>
        <source>L&apos;hôte a refusé cette machine. Rouvrez la session pour demander de nouveau l&apos;accès.</source>
        <translation>L&apos;host ha rifiutato questa macchina. Riaprite la sessione per chiedere di nuovo l&apos;accesso.</translation>
    </message>
    <message>
        <source>L&apos;hôte n&apos;a pas répondu à temps. Rouvrez la session pour demander de nouveau l&apos;accès.</source>
        <translation>L&apos;host non ha risposto in tempo. Riaprite la sessione per chiedere di nuovo l&apos;accesso.</translation>
    </message>
    <message>
        <source>Contrôle (GO/Stop) : votre niveau d&apos;accès ne permet pas de modifier le routage de l&apos;hôte.</source>
        <translation>Controllo (GO/Stop): il vostro livello di accesso non consente di modificare il routing dell&apos;host.</translation>
    </message>
    <message>
        <source>Coworking : {commande} pas encore confirmée par l&apos;hôte, liaison peut-être bloquée</source>
        <translation>Coworking: {commande} non ancora confermata dall&apos;host, il collegamento potrebbe essere bloccato</translation>
    </message>
    <message>
        <source>Non joué : {commande} reçue par l&apos;hôte avec {n} s de retard</source>
        <translation>Non eseguito: {commande} è arrivata all&apos;host con {n} s di ritardo</translation>
    </message>
    <message>
        <source>Exécuté avec retard : {commande} reçue par l&apos;hôte avec {n} s de retard</source>
        <translation>Eseguito in ritardo: {commande} è arrivata all&apos;host con {n} s di ritardo</translation>
    </message>
</context>
</TS>
