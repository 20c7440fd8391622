<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="fr">
<context>
    <name>tvx::i18n</name>
    <message>
        <source>Port MIDI local</source>
        <translation>Puerto MIDI local</translation>
    </message>
    <message>
        <source>Console réseau (TCP)</source>
        <translation>Consola en red (TCP)</translation>
    </message>
    <message>
        <source>Transport:</source>
        <translation>Transporte:</translation>
    </message>
    <message>
        <source>(aucun port MIDI)</source>
        <translation>(ningún puerto MIDI)</translation>
    </message>
    <message>
        <source>(manuel - IP/port direct)</source>
        <translation>(manual - IP/puerto directo)</translation>
    </message>
    <message>
        <source>Console MIDI</source>
        <translation>Consola MIDI</translation>
    </message>
    <message>
        <source>Patch:</source>
        <translation>Patch:</translation>
    </message>
    <message>
        <source>IP console:</source>
        <translation>IP de la consola:</translation>
    </message>
    <message>
        <source>Port TCP:</source>
        <translation>Puerto TCP:</translation>
    </message>
    <message>
        <source>Banque MIDI (facultatif)</source>
        <translation>Banco MIDI (opcional)</translation>
    </message>
    <message>
        <source>(manuel - messages bruts)</source>
        <translation>(manual - mensajes en bruto)</translation>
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
        <translation>SysEx no válido</translation>
    </message>
    <message>
        <source>Consoles MIDI pilotables sur TCP : Allen &amp; Heath (SQ, dLive, Avantis), Yamaha (CL/QL/TF/Rivage via RCP), DiGiCo. Une cue MIDI peut cibler l&apos;un de ces patches, ou saisir une IP et un port en direct.</source>
        <translation>Consolas MIDI controlables por TCP: Allen &amp; Heath (SQ, dLive, Avantis), Yamaha (CL/QL/TF/Rivage vía RCP), DiGiCo. Una cue MIDI puede apuntar a uno de estos patches o indicar directamente una IP y un puerto.</translation>
    </message>
    <message>
        <source>MIDI TCP</source>
        <translation>MIDI TCP</translation>
    </message>
    <message>
        <source>Rappeler un preset</source>
        <translation>Recuperar un preset</translation>
    </message>
    <message>
        <source>Enregistrer un preset</source>
        <translation>Guardar un preset</translation>
    </message>
    <message>
        <source>Déplacement continu (pan/tilt/zoom)</source>
        <translation>Movimiento continuo (pan/tilt/zoom)</translation>
    </message>
    <message>
        <source>Logiciel de régie</source>
        <translation>Software de control</translation>
    </message>
    <message>
        <source>Console son</source>
        <translation>Consola de sonido</translation>
    </message>
    <message>
        <source>Console lumière</source>
        <translation>Consola de iluminación</translation>
    </message>
    <message>
        <source>Serveur vidéo / mapping</source>
        <translation>Servidor de vídeo / mapping</translation>
    </message>
    <message>
        <source>Logiciel de spectacle</source>
        <translation>Software de espectáculo</translation>
    </message>
    <message>
        <source>Veille</source>
        <translation>En espera</translation>
    </message>
    <message>
        <source>Allumé</source>
        <translation>Encendido</translation>
    </message>
    <message>
        <source>En refroidissement</source>
        <translation>Enfriando</translation>
    </message>
    <message>
        <source>En préchauffage</source>
        <translation>Precalentando</translation>
    </message>
    <message>
        <source>Vidéo coupée</source>
        <translation>Vídeo cortado</translation>
    </message>
    <message>
        <source>Audio coupé</source>
        <translation>Audio cortado</translation>
    </message>
    <message>
        <source>Vidéo + audio coupés</source>
        <translation>Vídeo + audio cortados</translation>
    </message>
    <message>
        <source>Rien coupé</source>
        <translation>Nada cortado</translation>
    </message>
    <message>
        <source>Ventilateur</source>
        <translation>Ventilador</translation>
    </message>
    <message>
        <source>Lampe</source>
        <translation>Lámpara</translation>
    </message>
    <message>
        <source>Température</source>
        <translation>Temperatura</translation>
    </message>
    <message>
        <source>Capot</source>
        <translation>Tapa</translation>
    </message>
    <message>
        <source>Filtre</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <source>Autre</source>
        <translation>Otro</translation>
    </message>
    <message>
        <source>Avertissement</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>allumée</source>
        <translation>encendida</translation>
    </message>
    <message>
        <source>éteinte</source>
        <translation>apagada</translation>
    </message>
    <message>
        <source>OSC Query indisponible sur le port {port} ({raison}) : choisir un autre port OSC.</source>
        <translation>OSC Query no disponible en el puerto {port} ({raison}): elija otro puerto OSC.</translation>
    </message>
    <message>
        <source>ex : SQ scène</source>
        <translation>p. ej.: SQ escenario</translation>
    </message>
    <message>
        <source>Sphériser :</source>
        <translation>Esferizar:</translation>
    </message>
    <message>
        <source>Sphériser la grille</source>
        <translation>Esferizar la malla</translation>
    </message>
    <message>
        <source>Sphérique</source>
        <translation>Esférica</translation>
    </message>
    <message>
        <source>Cylindrique</source>
        <translation>Cilíndrica</translation>
    </message>
    <message>
        <source>Sphérique : courbé dans les deux sens, pour un dôme. Cylindrique : courbé en largeur seulement, pour un mur courbe.</source>
        <translation>Esférica: curvada en ambos sentidos, para una cúpula. Cilíndrica: curvada solo a lo ancho, para un muro curvo.</translation>
    </message>
    <message>
        <source>Boule</source>
        <translation>Bola</translation>
    </message>
    <message>
        <source>La surface est une boule : les vidéos sphériques y sont plaquées sur la moitié visible, noir autour. Les vidéos plates passent par le warp.</source>
        <translation>La superficie es una bola: los vídeos esféricos se aplican sobre la mitad visible, con negro alrededor. Los vídeos planos pasan por el warp.</translation>
    </message>
    <message>
        <source>Largeur du disque de la boule, en % de la largeur de la surface</source>
        <translation>Ancho del disco de la bola, en % del ancho de la superficie</translation>
    </message>
    <message>
        <source>Hauteur du disque de la boule, en % de la hauteur de la surface</source>
        <translation>Alto del disco de la bola, en % del alto de la superficie</translation>
    </message>
    <message>
        <source>Proportions</source>
        <translation>Proporciones</translation>
    </message>
    <message>
        <source>Garder le rapport entre largeur et hauteur : la boule reste ronde quand on l&apos;agrandit</source>
        <translation>Mantener la relación entre ancho y alto: la bola sigue siendo redonda al agrandarla</translation>
    </message>
    <message>
        <source>Décalage horizontal du disque (0 = centré)</source>
        <translation>Desplazamiento horizontal del disco (0 = centrado)</translation>
    </message>
    <message>
        <source>Décalage vertical du disque (0 = centré)</source>
        <translation>Desplazamiento vertical del disco (0 = centrado)</translation>
    </message>
    <message>
        <source>Vidéo sphérique</source>
        <translation>Vídeo esférico</translation>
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
        <translation>Equirrectangular</translation>
    </message>
    <message>
        <source>Double fisheye</source>
        <translation>Doble fisheye</translation>
    </message>
    <message>
        <source>Format de la vidéo. Une vidéo sphérique n&apos;est plaquée que sur une surface réglée en boule ; ailleurs elle passe telle quelle par le warp.</source>
        <translation>Formato del vídeo. Un vídeo esférico solo se aplica sobre una superficie configurada como bola; en los demás casos pasa tal cual por el warp.</translation>
    </message>
    <message>
        <source>Format :</source>
        <translation>Formato:</translation>
    </message>
    <message>
        <source>Miroir</source>
        <translation>Espejo</translation>
    </message>
    <message>
        <source>Retourner gauche-droite : une vidéo 360 ou un domemaster sont faits pour être vus de l&apos;intérieur, et sortent inversés sur l&apos;extérieur d&apos;une boule.</source>
        <translation>Voltear izquierda-derecha: un vídeo 360 o un domemaster están hechos para verse desde dentro, y salen invertidos en el exterior de una bola.</translation>
    </message>
    <message>
        <source>Quelle partie de la vidéo fait face au public (gauche-droite)</source>
        <translation>Qué parte del vídeo mira al público (izquierda-derecha)</translation>
    </message>
    <message>
        <source>Monter ou descendre le contenu sur la boule</source>
        <translation>Subir o bajar el contenido en la bola</translation>
    </message>
    <message>
        <source>Faire tourner l&apos;image autour de l&apos;axe du projecteur</source>
        <translation>Girar la imagen alrededor del eje del proyector</translation>
    </message>
    <message>
        <source>Orientation :</source>
        <translation>Orientación:</translation>
    </message>
    <message>
        <source>Champ de l&apos;objectif fisheye : 180° pour un domemaster, souvent 190 à 200° pour une caméra 360</source>
        <translation>Campo del objetivo fisheye: 180° para un domemaster, a menudo de 190 a 200° para una cámara 360</translation>
    </message>
    <message>
        <source>Objectif :</source>
        <translation>Objetivo:</translation>
    </message>
    <message>
        <source>Boule (vidéos sphériques)</source>
        <translation>Bola (vídeos esféricos)</translation>
    </message>
    <message>
        <source>Cette surface est une boule</source>
        <translation>Esta superficie es una bola</translation>
    </message>
    <message>
        <source>Cercle parfait</source>
        <translation>Círculo perfecto</translation>
    </message>
    <message>
        <source>Remettre un disque rond de toute la hauteur, centré</source>
        <translation>Restablecer un disco redondo de toda la altura, centrado</translation>
    </message>
    <message>
        <source>En pixels :</source>
        <translation>En píxeles:</translation>
    </message>
    <message>
        <source>Point sélectionné</source>
        <translation>Punto seleccionado</translation>
    </message>
    <message>
        <source>Déplacer de 10 pixels au lieu d&apos;un</source>
        <translation>Mover 10 píxeles en lugar de uno</translation>
    </message>
    <message>
        <source>Monter d&apos;un pixel</source>
        <translation>Subir un píxel</translation>
    </message>
    <message>
        <source>Décaler d&apos;un pixel à gauche</source>
        <translation>Mover un píxel a la izquierda</translation>
    </message>
    <message>
        <source>Décaler d&apos;un pixel à droite</source>
        <translation>Mover un píxel a la derecha</translation>
    </message>
    <message>
        <source>Descendre d&apos;un pixel</source>
        <translation>Bajar un píxel</translation>
    </message>
    <message>
        <source>Remettre ce point à zéro</source>
        <translation>Poner este punto a cero</translation>
    </message>
    <message>
        <source>Sphériser (image plate)</source>
        <translation>Esferizar (imagen plana)</translation>
    </message>
    <message>
        <source>Force :</source>
        <translation>Fuerza:</translation>
    </message>
    <message>
        <source>Média sphérique</source>
        <translation>Medio esférico</translation>
    </message>
    <message>
        <source>Format du média. Un média sphérique n&apos;est plaqué que sur une surface réglée en boule ; ailleurs il passe tel quel par le warp.</source>
        <translation>Formato del medio. Un medio esférico solo se aplica sobre una superficie configurada como bola; en los demás casos pasa tal cual por el warp.</translation>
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
        <translation>Rectángulo</translation>
    </message>
    <message>
        <source>Triangle</source>
        <translation>Triángulo</translation>
    </message>
    <message>
        <source>Polygone</source>
        <translation>Polígono</translation>
    </message>
    <message>
        <source>Géométrie / Masque</source>
        <translation>Geometría / Máscara</translation>
    </message>
    <message>
        <source>Masque :</source>
        <translation>Máscara:</translation>
    </message>
    <message>
        <source>Selon la forme</source>
        <translation>Según la forma</translation>
    </message>
    <message>
        <source>Depuis une image</source>
        <translation>Desde una imagen</translation>
    </message>
    <message>
        <source>Depuis une image : le blanc s&apos;affiche, le noir est masqué, le gris à moitié. L&apos;image est étirée à la résolution de la surface et enregistrée avec elle.</source>
        <translation>Desde una imagen: el blanco se muestra, el negro se enmascara, el gris a medias. La imagen se estira a la resolución de la superficie y se guarda con ella.</translation>
    </message>
    <message>
        <source>Choisir une image…</source>
        <translation>Elegir una imagen…</translation>
    </message>
    <message>
        <source>Choisir l&apos;image du masque</source>
        <translation>Elegir la imagen de la máscara</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Imágenes</translation>
    </message>
    <message>
        <source>Ce fichier n&apos;est pas une image lisible.</source>
        <translation>Este archivo no es una imagen legible.</translation>
    </message>
    <message>
        <source>Toute la surface, centrée : 100 % de large et de haut</source>
        <translation>Toda la superficie, centrada: 100 % de ancho y de alto</translation>
    </message>
    <message>
        <source>Masque</source>
        <translation>Máscara</translation>
    </message>
    <message>
        <source>Aide au plaquage</source>
        <translation>Ajuste a la máscara</translation>
    </message>
    <message>
        <source>Fait entrer l&apos;image dans le masque. 0 % : l&apos;image reste normale. 100 % : elle remplit exactement la forme du masque. Sans effet sur une vidéo sphérique, déjà projetée dans la boule.</source>
        <translation>Hace entrar la imagen en la máscara. 0 %: la imagen queda normal. 100 %: llena exactamente la forma de la máscara. Sin efecto en un vídeo esférico, ya proyectado en la bola.</translation>
    </message>
    <message>
        <source>Tout ce qui sort du masque est noir, quoi qu&apos;il arrive : le warp déforme l&apos;image, jamais le masque. Une vidéo sphérique est projetée dans une boule ou un cylindre.</source>
        <translation>Todo lo que queda fuera de la máscara es negro, pase lo que pase: el warp deforma la imagen, nunca la máscara. Un vídeo esférico se proyecta en una bola o un cilindro.</translation>
    </message>
    <message>
        <source>Côtés :</source>
        <translation>Lados:</translation>
    </message>
    <message>
        <source>Axe :</source>
        <translation>Eje:</translation>
    </message>
    <message>
        <source>Colonne (verticale)</source>
        <translation>Columna (vertical)</translation>
    </message>
    <message>
        <source>Tube couché (horizontal)</source>
        <translation>Tubo tumbado (horizontal)</translation>
    </message>
    <message>
        <source>Taille</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Largeur de la forme, en % de la largeur de la surface</source>
        <translation>Ancho de la forma, en % del ancho de la superficie</translation>
    </message>
    <message>
        <source>Hauteur de la forme, en % de la hauteur de la surface</source>
        <translation>Alto de la forma, en % del alto de la superficie</translation>
    </message>
    <message>
        <source>Garder le rapport entre largeur et hauteur quand on agrandit la forme</source>
        <translation>Mantener la relación entre ancho y alto al agrandar la forma</translation>
    </message>
    <message>
        <source>Forme régulière</source>
        <translation>Forma regular</translation>
    </message>
    <message>
        <source>Cercle rond, carré, triangle équilatéral ou polygone régulier, de toute la hauteur, centré</source>
        <translation>Círculo, cuadrado, triángulo equilátero o polígono regular, de toda la altura, centrado</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posición</translation>
    </message>
    <message>
        <source>Déplacer de 10 pixels (ou tourner de 10°) au lieu d&apos;un</source>
        <translation>Mover 10 píxeles (o girar 10°) en lugar de uno</translation>
    </message>
    <message>
        <source>Recentrer</source>
        <translation>Recentrar</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>Rotación</translation>
    </message>
    <message>
        <source>Tourner d&apos;un degré vers la gauche</source>
        <translation>Girar un grado a la izquierda</translation>
    </message>
    <message>
        <source>Tourner d&apos;un degré vers la droite</source>
        <translation>Girar un grado a la derecha</translation>
    </message>
    <message>
        <source>Rotation de la forme sur la sortie, pour suivre un objet posé de biais</source>
        <translation>Rotación de la forma en la salida, para seguir un objeto colocado en ángulo</translation>
    </message>
    <message>
        <source>Déformer la grille en sphère, comme point de départ à affiner ensuite à la main</source>
        <translation>Deformar la malla en esfera, como punto de partida para afinarla después a mano</translation>
    </message>
    <message>
        <source>La grille a déjà été retouchée à la main.

La sphérisation repart d&apos;une grille plate : ces retouches seront perdues.</source>
        <translation>La malla ya se ha retocado a mano.

La esferización parte de una malla plana: estos retoques se perderán.</translation>
    </message>
    <message>
        <source>Exporter la déformation…</source>
        <translation>Exportar la deformación…</translation>
    </message>
    <message>
        <source>Importer une déformation…</source>
        <translation>Importar una deformación…</translation>
    </message>
    <message>
        <source>Exporter la déformation</source>
        <translation>Exportar la deformación</translation>
    </message>
    <message>
        <source>Importer une déformation</source>
        <translation>Importar una deformación</translation>
    </message>
    <message>
        <source>Enregistrer cette grille de warp dans un fichier, pour la reposer sur un autre poste</source>
        <translation>Guardar esta malla de warp en un archivo, para aplicarla en otro equipo</translation>
    </message>
    <message>
        <source>Remplacer cette grille de warp par celle d&apos;un fichier</source>
        <translation>Reemplazar esta malla de warp por la de un archivo</translation>
    </message>
    <message>
        <source>Déformation Torvaline</source>
        <translation>Deformación Torvaline</translation>
    </message>
    <message>
        <source>Cette surface n&apos;a pas encore de grille de warp.</source>
        <translation>Esta superficie aún no tiene malla de warp.</translation>
    </message>
    <message>
        <source>points enregistrés.</source>
        <translation>puntos guardados.</translation>
    </message>
    <message>
        <source>Remplacer la grille actuelle par</source>
        <translation>Reemplazar la malla actual por</translation>
    </message>
    <message>
        <source>points</source>
        <translation>puntos</translation>
    </message>
    <message>
        <source>La grille actuelle sera perdue.</source>
        <translation>La malla actual se perderá.</translation>
    </message>
    <message>
        <source>Écriture impossible :</source>
        <translation>No se puede escribir:</translation>
    </message>
    <message>
        <source>Vue temporelle</source>
        <translation>Vista temporal</translation>
    </message>
    <message>
        <source>cues</source>
        <translation>cues</translation>
    </message>
    <message>
        <source>Point d&apos;entrée</source>
        <translation>Punto de entrada</translation>
    </message>
    <message>
        <source>Départ</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>🔒 Verrouillé</source>
        <translation>🔒 Bloqueado</translation>
    </message>
    <message>
        <source>🔒 Verrouillé : déverrouiller pour modifier</source>
        <translation>🔒 Bloqueado: desbloquear para modificar</translation>
    </message>
    <message>
        <source>Sortie</source>
        <translation>Salida</translation>
    </message>
    <message>
        <source>⚠ Occupe le même écran qu&apos;une autre cue au même moment</source>
        <translation>⚠ Ocupa la misma pantalla que otra cue al mismo tiempo</translation>
    </message>
    <message>
        <source>⚠ Écrans partagés :</source>
        <translation>⚠ Pantallas compartidas:</translation>
    </message>
    <message>
        <source>conflit de sortie</source>
        <translation>conflicto de salida</translation>
    </message>
    <message>
        <source>conflits de sortie</source>
        <translation>conflictos de salida</translation>
    </message>
    <message>
        <source>Temps cumulé</source>
        <translation>Tiempo acumulado</translation>
    </message>
    <message>
        <source>Temps par bloc</source>
        <translation>Tiempo por bloque</translation>
    </message>
    <message>
        <source>Règle continue : suppose chaque GO donné sans attendre, donc une durée MINIMALE</source>
        <translation>Regla continua: supone que cada GO se da sin esperar, por tanto una duración MÍNIMA</translation>
    </message>
    <message>
        <source>Chaque bloc repart à zéro : aucun chiffre ne suppose quoi que ce soit</source>
        <translation>Cada bloque vuelve a cero: ninguna cifra supone nada</translation>
    </message>
    <message>
        <source>Durée minimale</source>
        <translation>Duración mínima</translation>
    </message>
    <message>
        <source>Dézoomer</source>
        <translation>Alejar</translation>
    </message>
    <message>
        <source>Zoomer</source>
        <translation>Acercar</translation>
    </message>
    <message>
        <source>Ajuster</source>
        <translation>Ajustar</translation>
    </message>
    <message>
        <source>Ajuster le zoom pour voir toute la conduite</source>
        <translation>Ajustar el zoom para ver todo el guion</translation>
    </message>
    <message>
        <source>⏱ Timeline</source>
        <translation>⏱ Timeline</translation>
    </message>
    <message>
        <source>Vue temporelle : voir les cues placées dans le temps</source>
        <translation>Vista temporal: ver las cues situadas en el tiempo</translation>
    </message>
    <message>
        <source>Aucune cue à placer sur la timeline</source>
        <translation>Ninguna cue que colocar en la Timeline</translation>
    </message>
    <message>
        <source>Pre-wait</source>
        <translation>Pre-wait</translation>
    </message>
    <message>
        <source>Durée</source>
        <translation>Duración</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Imagen</translation>
    </message>
    <message>
        <source>Conduite</source>
        <translation>Guion</translation>
    </message>
    <message>
        <source>Désarmée : ne joue pas, et n&apos;occupe aucun temps</source>
        <translation>Desarmada: no se reproduce y no ocupa tiempo</translation>
    </message>
    <message>
        <source>Tirer : rogne l&apos;entrée sans déplacer la sortie</source>
        <translation>Arrastrar: recorta la entrada sin mover la salida</translation>
    </message>
    <message>
        <source>Tirer : change la durée</source>
        <translation>Arrastrar: cambia la duración</translation>
    </message>
    <message>
        <source>Glisser : décale le pre-wait de cette cue</source>
        <translation>Arrastrar: desplaza el pre-wait de esta cue</translation>
    </message>
    <message>
        <source>Entrées</source>
        <translation>Entradas</translation>
    </message>
    <message>
        <source>Entrée</source>
        <translation>Entrada</translation>
    </message>
    <message>
        <source>Entrée:</source>
        <translation>Entrada:</translation>
    </message>
    <message>
        <source>Entrée vidéo</source>
        <translation>Entrada de vídeo</translation>
    </message>
    <message>
        <source>(aucune)</source>
        <translation>(ninguna)</translation>
    </message>
    <message>
        <source>(périphérique absent)</source>
        <translation>(dispositivo ausente)</translation>
    </message>
    <message>
        <source>Aucune entrée configurée - voir Préférences &gt; Vidéo &gt; Entrées</source>
        <translation>Ninguna entrada configurada - ver Preferencias &gt; Vídeo &gt; Entradas</translation>
    </message>
    <message>
        <source>Entrées vidéo en direct (webcam, carte d&apos;acquisition, source NDI), utilisées par les cues In Video.</source>
        <translation>Entradas de vídeo en directo (webcam, capturadora, fuente NDI), usadas por las cues In Video.</translation>
    </message>
    <message>
        <source>Périphérique</source>
        <translation>Dispositivo</translation>
    </message>
    <message>
        <source>Texte:</source>
        <translation>Texto:</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Estilo</translation>
    </message>
    <message>
        <source>Police:</source>
        <translation>Fuente:</translation>
    </message>
    <message>
        <source>Gras</source>
        <translation>Negrita</translation>
    </message>
    <message>
        <source>Italique</source>
        <translation>Cursiva</translation>
    </message>
    <message>
        <source>Souligné</source>
        <translation>Subrayado</translation>
    </message>
    <message>
        <source>Bas</source>
        <translation>Abajo</translation>
    </message>
    <message>
        <source>Haut</source>
        <translation>Arriba</translation>
    </message>
    <message>
        <source>Centre</source>
        <translation>Centro</translation>
    </message>
    <message>
        <source>Fondus:</source>
        <translation>Fundidos:</translation>
    </message>
    <message>
        <source>Couleur du texte:</source>
        <translation>Color del texto:</translation>
    </message>
    <message>
        <source>Surlignage:</source>
        <translation>Resaltado:</translation>
    </message>
    <message>
        <source>Fond:</source>
        <translation>Fondo:</translation>
    </message>
    <message>
        <source>(transparent si décoché)</source>
        <translation>(transparente si no está marcado)</translation>
    </message>
    <message>
        <source>Importer des sous-titres (.srt)...</source>
        <translation>Importar subtítulos (.srt)...</translation>
    </message>
    <message>
        <source>Aucun sous-titre trouvé dans ce fichier.</source>
        <translation>No se han encontrado subtítulos en este archivo.</translation>
    </message>
    <message>
        <source>Sous-titres importés :</source>
        <translation>Subtítulos importados:</translation>
    </message>
    <message>
        <source>Impossible d&apos;importer :</source>
        <translation>No se puede importar:</translation>
    </message>
    <message>
        <source>Tous les fichiers</source>
        <translation>Todos los archivos</translation>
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
        <translation>Entrada de audio</translation>
    </message>
    <message>
        <source>(entrée supprimée)</source>
        <translation>(entrada eliminada)</translation>
    </message>
    <message>
        <source>Aucune entrée configurée - voir Préférences &gt; Audio &gt; Entrées</source>
        <translation>Ninguna entrada configurada - ver Preferencias &gt; Audio &gt; Entradas</translation>
    </message>
    <message>
        <source>Entrées audio en direct (carte son, Dante, source NDI), utilisées par les cues In Audio.</source>
        <translation>Entradas de audio en directo (tarjeta de sonido, Dante, fuente NDI), usadas por las cues In Audio.</translation>
    </message>
    <message>
        <source>Nombre de canaux capturés (les N premiers du périphérique)</source>
        <translation>Número de canales capturados (los N primeros del dispositivo)</translation>
    </message>
    <message>
        <source>(auto)</source>
        <translation>(auto)</translation>
    </message>
    <message>
        <source>(audio du flux NDI)</source>
        <translation>(audio del flujo NDI)</translation>
    </message>
    <message>
        <source>Synchro A/V : négatif = retarder l&apos;image (source dont le son arrive après l&apos;image, ex. app NDI de téléphone), positif = retarder le son. Retarder l&apos;image consomme de la mémoire.</source>
        <translation>Sincronía A/V: negativo = retrasar la imagen (fuente cuyo sonido llega después de la imagen, p. ej. app NDI de teléfono), positivo = retrasar el sonido. Retrasar la imagen consume memoria.</translation>
    </message>
    <message>
        <source>Actualiser les périphériques</source>
        <translation>Actualizar los dispositivos</translation>
    </message>
    <message>
        <source>Noir en dehors de la zone projetée (masque le bureau)</source>
        <translation>Negro fuera de la zona proyectada (oculta el escritorio)</translation>
    </message>
    <message>
        <source>Tester</source>
        <translation>Probar</translation>
    </message>
    <message>
        <source>Lancer cette cue pour l&apos;essayer (ne déplace pas le playhead)</source>
        <translation>Lanzar esta cue para probarla (no mueve el playhead)</translation>
    </message>
    <message>
        <source>Arrêter le test</source>
        <translation>Detener la prueba</translation>
    </message>
    <message>
        <source>Aucun fichier de log n&apos;a été trouvé pour le moment.</source>
        <translation>Aún no se ha encontrado ningún archivo de registro.</translation>
    </message>
    <message>
        <source>Aucun log</source>
        <translation>Sin registros</translation>
    </message>
    <message>
        <source>Clients connectés et niveaux d&apos;accès</source>
        <translation>Clientes conectados y niveles de acceso</translation>
    </message>
    <message>
        <source>Configurer les surfaces vidéo de l&apos;hôte</source>
        <translation>Configurar las superficies de vídeo del anfitrión</translation>
    </message>
    <message>
        <source>Connexion refusée : l&apos;hôte utilise la version {host} de Torvaline, cette machine la version {client}. Les deux machines doivent utiliser exactement la même version pour rejoindre une session.</source>
        <translation>Conexión rechazada: el anfitrión usa la versión {host} de Torvaline y esta máquina la versión {client}. Ambas máquinas deben usar exactamente la misma versión para unirse a una sesión.</translation>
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
        <translation>Coworking: nueva conexión</translation>
    </message>
    <message>
        <source>Impossible de créer le fichier de diagnostic : </source>
        <translation>No se pudo crear el archivo de diagnóstico: </translation>
    </message>
    <message>
        <source>Indisponible en mode client : les préférences locales ne s&apos;appliquent pas ici, utilisez &quot;Routing distant&quot; pour régler l&apos;hôte.</source>
        <translation>No disponible en modo cliente: las preferencias locales no se aplican aquí; use &quot;Routing remoto&quot; para ajustar el anfitrión.</translation>
    </message>
    <message>
        <source>Lecture seule</source>
        <translation>Solo lectura</translation>
    </message>
    <message>
        <source>Opacité :</source>
        <translation>Opacidad:</translation>
    </message>
    <message>
        <source>Refuser</source>
        <translation>Rechazar</translation>
    </message>
    <message>
        <source>« {name} » ({machine}) souhaite rejoindre la session.
Quel niveau d&apos;accès lui accorder ?</source>
        <translation>&quot;{name}&quot; ({machine}) quiere unirse a la sesión.
¿Qué nivel de acceso se le concede?</translation>
    </message>
    <message>
        <source>Édition</source>
        <translation>Edición</translation>
    </message>
    <message>
        <source>Édition complète</source>
        <translation>Edición completa</translation>
    </message>
    <message>
        <source>👥 Collaborateurs</source>
        <translation>👥 Colaboradores</translation>
    </message>
    <message>
        <source>🖥 Routing distant</source>
        <translation>🖥 Routing remoto</translation>
    </message>
    <message>
        <source>Réessayer automatiquement après</source>
        <translation>Reintentar automáticamente tras</translation>
    </message>
    <message>
        <source>Flux direct</source>
        <translation>Stream directo</translation>
    </message>
    <message>
        <source>Surface :</source>
        <translation>Superficie:</translation>
    </message>
    <message>
        <source>Aucune URL de flux assignée - la cue ne peut pas être lancée</source>
        <translation>Ninguna URL de stream asignada - la cue no se puede lanzar</translation>
    </message>
    <message>
        <source>Pan gauche</source>
        <translation>Pan izquierda</translation>
    </message>
    <message>
        <source>Pan droite</source>
        <translation>Pan derecha</translation>
    </message>
    <message>
        <source>Tilt haut</source>
        <translation>Tilt arriba</translation>
    </message>
    <message>
        <source>Tilt bas</source>
        <translation>Tilt abajo</translation>
    </message>
    <message>
        <source>Arrêter le mouvement</source>
        <translation>Detener el movimiento</translation>
    </message>
    <message>
        <source>Zoom avant</source>
        <translation>Acercar zoom</translation>
    </message>
    <message>
        <source>Zoom arrière</source>
        <translation>Alejar zoom</translation>
    </message>
    <message>
        <source>Arrêter le zoom</source>
        <translation>Detener el zoom</translation>
    </message>
    <message>
        <source>Position home</source>
        <translation>Posición home</translation>
    </message>
    <message>
        <source>Rappeler un preset (n°1)</source>
        <translation>Recuperar un preset (n.º 1)</translation>
    </message>
    <message>
        <source>Enregistrer un preset (n°1)</source>
        <translation>Guardar un preset (n.º 1)</translation>
    </message>
    <message>
        <source>Adresse caméra</source>
        <translation>Dirección de la cámara</translation>
    </message>
    <message>
        <source>Vitesse tilt :</source>
        <translation>Velocidad de tilt:</translation>
    </message>
    <message>
        <source>Preset n° :</source>
        <translation>Preset n.º:</translation>
    </message>
    <message>
        <source>Vitesse pan :</source>
        <translation>Velocidad de pan:</translation>
    </message>
    <message>
        <source>Caméra :</source>
        <translation>Cámara:</translation>
    </message>
    <message>
        <source>Vitesse zoom :</source>
        <translation>Velocidad de zoom:</translation>
    </message>
    <message>
        <source>Aucune caméra assignée - la cue ne peut pas être lancée</source>
        <translation>Ninguna cámara asignada - la cue no se puede lanzar</translation>
    </message>
    <message>
        <source>Caméras PTZ patchées en VISCA-over-IP. Une cue VISCA choisit l&apos;une d&apos;entre elles et une commande (pan/tilt/zoom, presets).</source>
        <translation>Cámaras PTZ del patch en VISCA-over-IP. Una cue VISCA elige una de ellas y un comando (pan/tilt/zoom, presets).</translation>
    </message>
    <message>
        <source>Exporte les réglages indépendants du matériel (thème, langue, patchs OSC, serveurs OSC/MCP, raccourcis clavier...) vers un fichier - pour sauvegarder ou migrer vers une autre machine. N&apos;inclut jamais les écrans, cartes son ou surfaces vidéo propres à cette installation.</source>
        <translation>Exporta los ajustes independientes del hardware (tema, idioma, patches OSC, servidores OSC/MCP, atajos de teclado...) a un archivo - para hacer una copia de seguridad o migrar a otra máquina. Nunca incluye las pantallas, tarjetas de sonido ni superficies de vídeo propias de esta instalación.</translation>
    </message>
    <message>
        <source>Molette = zoom  |  point central (carré) = toute la surface  |  clic-glisser ou flèches (+Shift = 10px)  |  vert = déplacé  |  orange = sélectionné</source>
        <translation>Rueda = zoom  |  punto central (cuadrado) = toda la superficie  |  clic y arrastrar o flechas (+Shift = 10px)  |  verde = movido  |  naranja = seleccionado</translation>
    </message>
    <message>
        <source>Profil</source>
        <translation>Perfil</translation>
    </message>
    <message>
        <source>Chemin service</source>
        <translation>Ruta del servicio</translation>
    </message>
    <message>
        <source>Utilisateur</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Preset (jeton) :</source>
        <translation>Preset (token):</translation>
    </message>
    <message>
        <source>Caméras PTZ patchées via le service ONVIF (SOAP/WS-Security). Une cue ONVIF choisit l&apos;une d&apos;entre elles et une commande.</source>
        <translation>Cámaras PTZ del patch mediante el servicio ONVIF (SOAP/WS-Security). Una cue ONVIF elige una de ellas y un comando.</translation>
    </message>
    <message>
        <source>Protocole</source>
        <translation>Protocolo</translation>
    </message>
    <message>
        <source>Banque</source>
        <translation>Banco</translation>
    </message>
    <message>
        <source>Passcode</source>
        <translation>Código de acceso</translation>
    </message>
    <message>
        <source>Groupe vide - ne contient aucune cue à lancer</source>
        <translation>Grupo vacío - no contiene ninguna cue que lanzar</translation>
    </message>
    <message>
        <source>Glisser  |  Double-clic pour réinitialiser</source>
        <translation>Arrastrar  |  Doble clic para restablecer</translation>
    </message>
    <message>
        <source>optionnel</source>
        <translation>opcional</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Interface source</source>
        <translation>Interfaz de origen</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Destino</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Puerto</translation>
    </message>
    <message>
        <source>Mot de passe</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Défini, masqué</source>
        <translation>Definida, oculta</translation>
    </message>
    <message>
        <source>Aucun</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>Saisir une nouvelle valeur pour remplacer celle de l&apos;hôte. Laissé vide, la valeur de l&apos;hôte est conservée. Elle ne s&apos;efface que sur la machine hôte.</source>
        <translation>Introduzca un valor nuevo para reemplazar el del anfitrión. Si se deja vacío, se conserva el valor del anfitrión. Solo se borra en la máquina anfitriona.</translation>
    </message>
    <message>
        <source>Statut</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Interroger</source>
        <translation>Consultar</translation>
    </message>
    <message>
        <source>Interrogation...</source>
        <translation>Consultando...</translation>
    </message>
    <message>
        <source>Fabricant</source>
        <translation>Fabricante</translation>
    </message>
    <message>
        <source>Modèle</source>
        <translation>Modelo</translation>
    </message>
    <message>
        <source>Classe PJLink</source>
        <translation>Clase PJLink</translation>
    </message>
    <message>
        <source>Alimentation</source>
        <translation>Alimentación</translation>
    </message>
    <message>
        <source>Entrée active</source>
        <translation>Entrada activa</translation>
    </message>
    <message>
        <source>Shutter/mute</source>
        <translation>Shutter/mute</translation>
    </message>
    <message>
        <source>Lampe(s)</source>
        <translation>Lámpara(s)</translation>
    </message>
    <message>
        <source>Erreurs</source>
        <translation>Errores</translation>
    </message>
    <message>
        <source>aucune</source>
        <translation>ninguno</translation>
    </message>
    <message>
        <source>Dernière interrogation</source>
        <translation>Última consulta</translation>
    </message>
    <message>
        <source>Aucune destination saisie pour cette ligne.</source>
        <translation>No se ha indicado ningún destino para esta línea.</translation>
    </message>
    <message>
        <source>Vidéoprojecteur injoignable :</source>
        <translation>Proyector inaccesible:</translation>
    </message>
    <message>
        <source>État du vidéoprojecteur</source>
        <translation>Estado del proyector</translation>
    </message>
    <message>
        <source>Vidéoprojecteurs PJLink patchés sur la machine hôte. Les modifications sont envoyées à l&apos;hôte et s&apos;appliquent pour tout le monde.</source>
        <translation>Proyectores PJLink del patch de la máquina anfitriona. Los cambios se envían al anfitrión y se aplican para todos.</translation>
    </message>
    <message>
        <source>Vidéoprojecteurs PJLink patchés. Une cue PJLink choisit l&apos;un d&apos;entre eux et une commande.</source>
        <translation>Proyectores PJLink del patch. Una cue PJLink elige uno de ellos y un comando.</translation>
    </message>
    <message>
        <source>Listes de cues</source>
        <translation>Listas de cues</translation>
    </message>
    <message>
        <source>Renommer</source>
        <translation>Renombrar</translation>
    </message>
    <message>
        <source>Nouvelle cue list</source>
        <translation>Nueva lista de cues</translation>
    </message>
    <message>
        <source>Suppression impossible</source>
        <translation>No se puede eliminar</translation>
    </message>
    <message>
        <source>La cue list principale ne peut pas être supprimée.</source>
        <translation>La lista de cues principal no se puede eliminar.</translation>
    </message>
    <message>
        <source>Supprimer la cue list</source>
        <translation>Eliminar la lista de cues</translation>
    </message>
    <message>
        <source>Supprimer définitivement « {name} » ?</source>
        <translation>¿Eliminar definitivamente &quot;{name}&quot;?</translation>
    </message>
    <message>
        <source>(liste courante)</source>
        <translation>(lista actual)</translation>
    </message>
    <message>
        <source>(introuvable)</source>
        <translation>(no encontrada)</translation>
    </message>
    <message>
        <source>Cue list :</source>
        <translation>Lista de cues:</translation>
    </message>
    <message>
        <source>Sauvegarde des réglages</source>
        <translation>Copia de seguridad de los ajustes</translation>
    </message>
    <message>
        <source>Diagnostic</source>
        <translation>Diagnóstico</translation>
    </message>
    <message>
        <source>Mode diagnostic avancé</source>
        <translation>Modo de diagnóstico avanzado</translation>
    </message>
    <message>
        <source>Sauvegarde automatique</source>
        <translation>Guardado automático</translation>
    </message>
    <message>
        <source>Enregistrer automatiquement le projet après une modification</source>
        <translation>Guardar automáticamente el proyecto después de una modificación</translation>
    </message>
    <message>
        <source>Délai après la dernière modification :</source>
        <translation>Retardo tras la última modificación:</translation>
    </message>
    <message>
        <source>Sauvegarde automatique : {nom}</source>
        <translation>Guardado automático: {nom}</translation>
    </message>
    <message>
        <source>Sauvegarde automatique impossible : {erreur}</source>
        <translation>No se pudo guardar automáticamente: {erreur}</translation>
    </message>
    <message>
        <source>Confidentialité</source>
        <translation>Privacidad</translation>
    </message>
    <message>
        <source>Envoyer des statistiques d&apos;utilisation anonymes</source>
        <translation>Enviar estadísticas de uso anónimas</translation>
    </message>
    <message>
        <source>Une fois par jour au plus, sans aucun identifiant : la version, le système, la langue, l&apos;état de quelques réglages et les types de cues présents dans vos projets. Jamais de nom de projet ni de fichier. Cela nous aide à savoir ce qui sert vraiment.</source>
        <translation>Como mucho una vez al día, sin ningún identificador: la versión, el sistema, el idioma, el estado de algunos ajustes y los tipos de cues presentes en sus proyectos. Nunca nombres de proyecto ni de archivo. Esto nos ayuda a saber qué se usa realmente.</translation>
    </message>
    <message>
        <source>En savoir plus</source>
        <translation>Más información</translation>
    </message>
    <message>
        <source>Enregistre des informations techniques supplémentaires dans les logs (menu ? &gt; Aide &gt; Générer un fichier de diagnostic) en cas de problème réseau ou de coworking. Désactivé par défaut pour ne pas alourdir les logs inutilement - à activer seulement si le support vous le demande, avant de reproduire le problème.</source>
        <translation>Guarda información técnica adicional en los registros (menú ? &gt; Ayuda &gt; Generar un archivo de diagnóstico) en caso de problemas de red o de coworking. Desactivado por defecto para no sobrecargar los registros innecesariamente - actívelo solo si se lo pide el soporte, antes de reproducir el problema.</translation>
    </message>
    <message>
        <source>Exporter les réglages...</source>
        <translation>Exportar los ajustes...</translation>
    </message>
    <message>
        <source>Importer les réglages...</source>
        <translation>Importar los ajustes...</translation>
    </message>
    <message>
        <source>Exporter les réglages indépendants du matériel (thème, langue, patchs OSC, serveurs OSC/MCP, raccourcis clavier...) vers un fichier - pour sauvegarder ou migrer vers une autre machine. N&apos;inclut jamais les écrans, cartes son ou surfaces vidéo propres à cette installation.</source>
        <translation>Exportar los ajustes independientes del hardware (tema, idioma, patches OSC, servidores OSC/MCP, atajos de teclado...) a un archivo - para hacer una copia de seguridad o migrar a otra máquina. Nunca incluye las pantallas, tarjetas de sonido ni superficies de vídeo propias de esta instalación.</translation>
    </message>
    <message>
        <source>Exporter les réglages</source>
        <translation>Exportar los ajustes</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Réglages exportés.</source>
        <translation>Ajustes exportados.</translation>
    </message>
    <message>
        <source>Échec de l&apos;export : {error}</source>
        <translation>Error al exportar: {error}</translation>
    </message>
    <message>
        <source>Importer les réglages</source>
        <translation>Importar los ajustes</translation>
    </message>
    <message>
        <source>Ceci va remplacer les réglages actuels (hors matériel : écrans, cartes son, surfaces vidéo). Continuer ?</source>
        <translation>Esto reemplazará los ajustes actuales (excepto el hardware: pantallas, tarjetas de sonido, superficies de vídeo). ¿Continuar?</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>Réglages importés. Ferme et rouvre les Préférences pour voir les changements.</source>
        <translation>Ajustes importados. Cierre y vuelva a abrir las Preferencias para ver los cambios.</translation>
    </message>
    <message>
        <source>Échec de l&apos;import : {error}</source>
        <translation>Error al importar: {error}</translation>
    </message>
    <message>
        <source>Un clic sur une cue cale aussi le playhead dessus</source>
        <translation>Un clic en una cue también coloca el playhead en ella</translation>
    </message>
    <message>
        <source>Par défaut, cliquer sur une cue ouvre juste son édition dans l&apos;inspecteur - il faut Set Head ou un double-clic pour caler le playhead dessus. Active cette option pour que le simple clic fasse les deux à la fois.</source>
        <translation>Por defecto, hacer clic en una cue solo abre su edición en el inspector - hace falta Set Head o un doble clic para colocar el playhead en ella. Active esta opción para que un simple clic haga ambas cosas a la vez.</translation>
    </message>
    <message>
        <source>Cue-list</source>
        <translation>Lista de cues</translation>
    </message>
    <message>
        <source>Grouper la sélection</source>
        <translation>Agrupar la selección</translation>
    </message>
    <message>
        <source>Type de groupe :</source>
        <translation>Tipo de grupo:</translation>
    </message>
    <message>
        <source>Playlist (séquentiel)</source>
        <translation>Playlist (secuencial)</translation>
    </message>
    <message>
        <source>Simultané (tout en même temps)</source>
        <translation>Simultáneo (todo a la vez)</translation>
    </message>
    <message>
        <source>Groupe</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Séquence - Mode scène (X1), aller au step</source>
        <translation>Secuencia - Modo escena (X1), ir al step</translation>
    </message>
    <message>
        <source>Séquence - Mode prépa (X2), aller au step</source>
        <translation>Secuencia - Modo preparación (X2), ir al step</translation>
    </message>
    <message>
        <source>Submaster - Kill (n°)</source>
        <translation>Submaster - Kill (n.º)</translation>
    </message>
    <message>
        <source>Submaster - Niveau (mode phase, 0.0–1.0)</source>
        <translation>Submaster - Nivel (modo fase, 0.0–1.0)</translation>
    </message>
    <message>
        <source>Submaster - Mode (1=Temps, 2=Flash, 3=Inhibit)</source>
        <translation>Submaster - Modo (1=Tiempo, 2=Flash, 3=Inhibit)</translation>
    </message>
    <message>
        <source>Submaster - Solo prioritaire (0/1)</source>
        <translation>Submaster - Solo prioritario (0/1)</translation>
    </message>
    <message>
        <source>Pad - Chiffre (0–9)</source>
        <translation>Pad - Dígito (0–9)</translation>
    </message>
    <message>
        <source>Pad - Point décimal</source>
        <translation>Pad - Punto decimal</translation>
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
        <translation>Pad - Más (+)</translation>
    </message>
    <message>
        <source>Pad - Moins (-)</source>
        <translation>Pad - Menos (-)</translation>
    </message>
    <message>
        <source>Pad - Plus % </source>
        <translation>Pad - Más % </translation>
    </message>
    <message>
        <source>Pad - Moins %</source>
        <translation>Pad - Menos %</translation>
    </message>
    <message>
        <source>Pad - ALL (tout sélectionner)</source>
        <translation>Pad - ALL (seleccionar todo)</translation>
    </message>
    <message>
        <source>Pad - Clone (dupliquer la sélection)</source>
        <translation>Pad - Clone (duplicar la selección)</translation>
    </message>
    <message>
        <source>Pad - Inv (inverser la sélection)</source>
        <translation>Pad - Inv (invertir la selección)</translation>
    </message>
    <message>
        <source>Pad - Saisie de texte</source>
        <translation>Pad - Entrada de texto</translation>
    </message>
    <message>
        <source>Pad - Update (raccourci Update)</source>
        <translation>Pad - Update (atajo Update)</translation>
    </message>
    <message>
        <source>Pad - Record (raccourci Record)</source>
        <translation>Pad - Record (atajo Record)</translation>
    </message>
    <message>
        <source>Pad - Sélectionner un submaster (n°)</source>
        <translation>Pad - Seleccionar un submaster (n.º)</translation>
    </message>
    <message>
        <source>Pad - Charger une palette (n°)</source>
        <translation>Pad - Cargar una paleta (n.º)</translation>
    </message>
    <message>
        <source>Pad - Mettre à jour la palette</source>
        <translation>Pad - Actualizar la paleta</translation>
    </message>
    <message>
        <source>Pad - Enregistrer une palette</source>
        <translation>Pad - Guardar una paleta</translation>
    </message>
    <message>
        <source>Pad - Buffer annulaire suivant</source>
        <translation>Pad - Buffer circular siguiente</translation>
    </message>
    <message>
        <source>Pad - Buffer annulaire précédent</source>
        <translation>Pad - Buffer circular anterior</translation>
    </message>
    <message>
        <source>Forçage - Freeze (état explicite 0/1)</source>
        <translation>Forzado - Freeze (estado explícito 0/1)</translation>
    </message>
    <message>
        <source>Forçage - Blackout (état explicite 0/1)</source>
        <translation>Forzado - Blackout (estado explícito 0/1)</translation>
    </message>
    <message>
        <source>Patch - Ouvrir la fenêtre patch</source>
        <translation>Patch - Abrir la ventana de patch</translation>
    </message>
    <message>
        <source>Patch - Demander un niveau (0–255)</source>
        <translation>Patch - Solicitar un nivel (0–255)</translation>
    </message>
    <message>
        <source>Patch - Afficher un niveau (n°)</source>
        <translation>Patch - Mostrar un nivel (n.º)</translation>
    </message>
    <message>
        <source>Patch - Chiffre (0–9)</source>
        <translation>Patch - Dígito (0–9)</translation>
    </message>
    <message>
        <source>Patch - Point décimal</source>
        <translation>Patch - Punto decimal</translation>
    </message>
    <message>
        <source>Patch - Chiffres saisis</source>
        <translation>Patch - Dígitos introducidos</translation>
    </message>
    <message>
        <source>Patch - Effacer</source>
        <translation>Patch - Borrar</translation>
    </message>
    <message>
        <source>Patch - Plage (THRU)</source>
        <translation>Patch - Rango (THRU)</translation>
    </message>
    <message>
        <source>Patch - Suivant</source>
        <translation>Patch - Siguiente</translation>
    </message>
    <message>
        <source>Patch - Précédent</source>
        <translation>Patch - Anterior</translation>
    </message>
    <message>
        <source>Patch - Afficher un canal (n°)</source>
        <translation>Patch - Mostrar un canal (n.º)</translation>
    </message>
    <message>
        <source>Patch - Afficher un dimmer patché (n°)</source>
        <translation>Patch - Mostrar un dimmer patcheado (n.º)</translation>
    </message>
    <message>
        <source>Patch - Basculer dimmer/canal (0/1)</source>
        <translation>Patch - Alternar dimmer/canal (0/1)</translation>
    </message>
    <message>
        <source>Patch - Ajouter un patch</source>
        <translation>Patch - Añadir un patch</translation>
    </message>
    <message>
        <source>Patch - Supprimer un patch</source>
        <translation>Patch - Eliminar un patch</translation>
    </message>
    <message>
        <source>Patch - Tester un canal (0/1)</source>
        <translation>Patch - Probar un canal (0/1)</translation>
    </message>
    <message>
        <source>Patch - Tester un dimmer (0/1)</source>
        <translation>Patch - Probar un dimmer (0/1)</translation>
    </message>
    <message>
        <source>Device - Paramètre 8 bits (générique)</source>
        <translation>Device - Parámetro 8 bits (genérico)</translation>
    </message>
    <message>
        <source>Device - Paramètre 16 bits (générique)</source>
        <translation>Device - Parámetro 16 bits (genérico)</translation>
    </message>
    <message>
        <source>Device - Pan/Tilt (XY, 0.0–1.0 chacun)</source>
        <translation>Device - Pan/Tilt (XY, 0.0–1.0 cada uno)</translation>
    </message>
    <message>
        <source>N° submaster (à tuer)</source>
        <translation>N.º de submaster (Kill)</translation>
    </message>
    <message>
        <source>Mode (1–2–3)</source>
        <translation>Modo (1–2–3)</translation>
    </message>
    <message>
        <source>Solo (0/1)</source>
        <translation>Solo (0/1)</translation>
    </message>
    <message>
        <source>Chiffre (0–9)</source>
        <translation>Dígito (0–9)</translation>
    </message>
    <message>
        <source>Texte</source>
        <translation>Texto</translation>
    </message>
    <message>
        <source>N° de palette</source>
        <translation>N.º de paleta</translation>
    </message>
    <message>
        <source>État (0/1)</source>
        <translation>Estado (0/1)</translation>
    </message>
    <message>
        <source>N°</source>
        <translation>N.º</translation>
    </message>
    <message>
        <source>Valeur</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>N° canal</source>
        <translation>N.º de canal</translation>
    </message>
    <message>
        <source>N° dimmer</source>
        <translation>N.º de dimmer</translation>
    </message>
    <message>
        <source>Mode (0/1)</source>
        <translation>Modo (0/1)</translation>
    </message>
    <message>
        <source>N° device</source>
        <translation>N.º de device</translation>
    </message>
    <message>
        <source>Chemin paramètre (ex: COLOUR/RED)</source>
        <translation>Ruta del parámetro (p. ej.: COLOUR/RED)</translation>
    </message>
    <message>
        <source>Valeur (0–255)</source>
        <translation>Valor (0–255)</translation>
    </message>
    <message>
        <source>Valeur (0–65535)</source>
        <translation>Valor (0–65535)</translation>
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
        <translation>Punto seleccionado:</translation>
    </message>
    <message>
        <source>✓ Jeton copié dans le presse-papiers</source>
        <translation>✓ Token copiado al portapapeles</translation>
    </message>
    <message>
        <source>⚠ Ce protocole n&apos;a ni mot de passe ni chiffrement : toute machine pouvant atteindre ce port peut envoyer des commandes. Désactivez le serveur quand vous ne l&apos;utilisez pas.</source>
        <translation>⚠ Este protocolo no tiene contraseña ni cifrado: cualquier máquina que pueda alcanzar este puerto puede enviar comandos. Desactive el servidor cuando no lo use.</translation>
    </message>
    <message>
        <source>⚠ « Toutes les interfaces » : accessible depuis tout le réseau, pas seulement cette machine. À réserver à un réseau de confiance.</source>
        <translation>⚠ &quot;Todas las interfaces&quot;: accesible desde toda la red, no solo desde esta máquina. Resérvelo para una red de confianza.</translation>
    </message>
    <message>
        <source>⚠ Ce jeton transite en clair sur le réseau (pas de chiffrement). Désactivez le serveur quand vous ne l&apos;utilisez pas.</source>
        <translation>⚠ Este token viaja sin cifrar por la red. Desactive el servidor cuando no lo use.</translation>
    </message>
    <message>
        <source>Réveil des lucioles...</source>
        <translation>Despertando a las luciérnagas...</translation>
    </message>
    <message>
        <source>Dépoussiérage du gaffer...</source>
        <translation>Desempolvando el gaffer...</translation>
    </message>
    <message>
        <source>Négociation avec le projecteur récalcitrant...</source>
        <translation>Negociando con el proyector rebelde...</translation>
    </message>
    <message>
        <source>Recherche de la télécommande perdue...</source>
        <translation>Buscando el mando a distancia perdido...</translation>
    </message>
    <message>
        <source>Câblage anti-spaghetti...</source>
        <translation>Cableado antiespagueti...</translation>
    </message>
    <message>
        <source>Réassurance du stagiaire...</source>
        <translation>Tranquilizando al becario...</translation>
    </message>
    <message>
        <source>Comptage des scotchs au sol...</source>
        <translation>Contando las marcas de cinta en el suelo...</translation>
    </message>
    <message>
        <source>Vérification qu&apos;il reste du café...</source>
        <translation>Comprobando que queda café...</translation>
    </message>
    <message>
        <source>Chasse aux boucles Larsen...</source>
        <translation>A la caza de acoples...</translation>
    </message>
    <message>
        <source>Polissage de la boule à facettes...</source>
        <translation>Puliendo la bola de espejos...</translation>
    </message>
    <message>
        <source>Négociation avec la prise multiple...</source>
        <translation>Negociando con la regleta...</translation>
    </message>
    <message>
        <source>Recomptage des mousquetons...</source>
        <translation>Recontando los mosquetones...</translation>
    </message>
    <message>
        <source>Réveil du groupe électrogène...</source>
        <translation>Despertando al grupo electrógeno...</translation>
    </message>
    <message>
        <source>Débogage du brouillard artificiel...</source>
        <translation>Depurando la máquina de humo...</translation>
    </message>
    <message>
        <source>Repérage du bouton GO...</source>
        <translation>Localizando el botón GO...</translation>
    </message>
    <message>
        <source>Motivation des enceintes...</source>
        <translation>Motivando a los altavoces...</translation>
    </message>
    <message>
        <source>Étirage avant le noir salle...</source>
        <translation>Estirando antes del oscuro de sala...</translation>
    </message>
    <message>
        <source>Vérification des piles de la télécommande...</source>
        <translation>Comprobando las pilas del mando a distancia...</translation>
    </message>
    <message>
        <source>Test du fameux bouton qui grésille...</source>
        <translation>Probando el famoso botón que chisporrotea...</translation>
    </message>
    <message>
        <source>Réconciliation avec le patch DMX...</source>
        <translation>Haciendo las paces con el patch DMX...</translation>
    </message>
    <message>
        <source>Prière pour que le Wi-Fi tienne...</source>
        <translation>Rezando para que aguante el Wi-Fi...</translation>
    </message>
    <message>
        <source>Chasse aux gremlins dans la régie...</source>
        <translation>Cazando gremlins en la cabina de control...</translation>
    </message>
    <message>
        <source>Calibrage du café du régisseur...</source>
        <translation>Calibrando el café del regidor...</translation>
    </message>
    <message>
        <source>Repassage du plan de feu...</source>
        <translation>Planchando el plano de luces...</translation>
    </message>
    <message>
        <source>Réveil en douceur du vidéoprojecteur...</source>
        <translation>Despertando con suavidad al proyector...</translation>
    </message>
    <message>
        <source>Vérification qu&apos;on n&apos;a pas inversé Gauche/Droite...</source>
        <translation>Comprobando que no se han invertido Izquierda/Derecha...</translation>
    </message>
    <message>
        <source>Recherche du bon adaptateur HDMI...</source>
        <translation>Buscando el adaptador HDMI correcto...</translation>
    </message>
    <message>
        <source>Synchronisation avec la lune...</source>
        <translation>Sincronizando con la luna...</translation>
    </message>
    <message>
        <source>Écoute du silence avant le show...</source>
        <translation>Escuchando el silencio antes del show...</translation>
    </message>
    <message>
        <source>Dernier tour de blackout...</source>
        <translation>Última ronda de blackout...</translation>
    </message>
    <message>
        <source>Envoi d&apos;ondes positives au serveur...</source>
        <translation>Enviando buenas vibraciones al servidor...</translation>
    </message>
    <message>
        <source>Débriefing avec les machinistes...</source>
        <translation>Debriefing con los maquinistas...</translation>
    </message>
    <message>
        <source>Question existentielle : GO ou pas GO...</source>
        <translation>Pregunta existencial: GO o no GO...</translation>
    </message>
    <message>
        <source>Réglage fin du bouton panique...</source>
        <translation>Ajuste fino del botón del pánico...</translation>
    </message>
    <message>
        <source>Vérification que personne n&apos;a débranché...</source>
        <translation>Comprobando que nadie ha desenchufado nada...</translation>
    </message>
    <message>
        <source>Rituel porte-bonheur avant le lever de rideau...</source>
        <translation>Ritual de la suerte antes de levantar el telón...</translation>
    </message>
    <message>
        <source>Chargement du café de secours...</source>
        <translation>Cargando el café de emergencia...</translation>
    </message>
    <message>
        <source>OSC actif - {host}:{port}</source>
        <translation>OSC activo - {host}:{port}</translation>
    </message>
    <message>
        <source>OSC désactivé</source>
        <translation>OSC desactivado</translation>
    </message>
    <message>
        <source>MCP actif - {host}:{port}</source>
        <translation>MCP activo - {host}:{port}</translation>
    </message>
    <message>
        <source>MCP désactivé</source>
        <translation>MCP desactivado</translation>
    </message>
    <message>
        <source>✓ Jeton régénéré - l&apos;ancien jeton n&apos;est plus valide</source>
        <translation>✓ Token regenerado - el token anterior ya no es válido</translation>
    </message>
    <message>
        <source>Double-cliquer sur un enfant dans la cue list pour l&apos;éditer.</source>
        <translation>Haga doble clic en una cue hija de la lista de cues para editarla.</translation>
    </message>
    <message>
        <source>Aperçu :</source>
        <translation>Vista previa:</translation>
    </message>
    <message>
        <source>valeurs séparées par des espaces</source>
        <translation>valores separados por espacios</translation>
    </message>
    <message>
        <source>Stopper la cue quand terminé</source>
        <translation>Detener la cue al terminar</translation>
    </message>
    <message>
        <source>Cue cible :</source>
        <translation>Cue de destino:</translation>
    </message>
    <message>
        <source>Durée :</source>
        <translation>Duración:</translation>
    </message>
    <message>
        <source>Échelle X/Y :</source>
        <translation>Escala X/Y:</translation>
    </message>
    <message>
        <source>Coworking : versions différentes, connexion refusée</source>
        <translation>Coworking: versiones diferentes, conexión rechazada</translation>
    </message>
    <message>
        <source>Coworking : connexion refusée par l&apos;hôte</source>
        <translation>Coworking: conexión rechazada por el anfitrión</translation>
    </message>
    <message>
        <source>Copier master + 10 canaux → disponible dans le Mixer Routing des cues</source>
        <translation>Copiar master + 10 canales → disponible en el Mixer Routing de las cues</translation>
    </message>
    <message>
        <source>Résolution:</source>
        <translation>Resolución:</translation>
    </message>
    <message>
        <source>Bézier</source>
        <translation>Bézier</translation>
    </message>
    <message>
        <source>0.0 = pas de blend  |  1.0 = blend complet sur ce bord</source>
        <translation>0.0 = sin blend  |  1.0 = blend completo en este borde</translation>
    </message>
    <message>
        <source>Empêche le déclenchement accidentel de deux GO consécutifs trop rapprochés.
Si GO est déclenché avant la fin du délai, il est ignoré.</source>
        <translation>Impide el disparo accidental de dos GO consecutivos demasiado seguidos.
Si se pulsa GO antes de que termine el retardo, se ignora.</translation>
    </message>
    <message>
        <source>En mode fondu : le volume descend à -∞ dB et l&apos;opacité à 0
sur la durée configurée, puis tout s&apos;arrête.</source>
        <translation>En modo fundido: el volumen baja a -∞ dB y la opacidad a 0
durante la duración configurada, y luego todo se detiene.</translation>
    </message>
    <message>
        <source>Chaque sortie nommée correspond à une interface physique.
Les patch channels lui seront assignés dans l&apos;onglet Patch.</source>
        <translation>Cada salida con nombre corresponde a una interfaz física.
Los canales del patch se le asignarán en la pestaña Patch.</translation>
    </message>
    <message>
        <source>(Sortie par défaut du système)</source>
        <translation>(Salida por defecto del sistema)</translation>
    </message>
    <message>
        <source>Cocher pour router un canal patch vers une sortie audio.</source>
        <translation>Marcar para enrutar un canal del patch a una salida de audio.</translation>
    </message>
    <message>
        <source>Nommez chaque sortie physique.
Les surfaces y feront référence par ce nom.</source>
        <translation>Nombra cada salida física.
Las superficies harán referencia a ella por este nombre.</translation>
    </message>
    <message>
        <source>Écran 0</source>
        <translation>Pantalla 0</translation>
    </message>
    <message>
        <source>Écran {n} (non connecté)</source>
        <translation>Pantalla {n} (no conectada)</translation>
    </message>
    <message>
        <source>Interface {n} (indisponible)</source>
        <translation>Interfaz {n} (no disponible)</translation>
    </message>
    <message>
        <source>Tester le patch sélectionné</source>
        <translation>Probar el patch seleccionado</translation>
    </message>
    <message>
        <source>Serveur OSC entrant (contrôle distant)</source>
        <translation>Servidor OSC entrante (control remoto)</translation>
    </message>
    <message>
        <source>Adresses reçues :
  /tvx/go  /tvx/stop  /tvx/pause  /tvx/resume
  /tvx/next  /tvx/prev
  /tvx/cue/go [num]  /tvx/cue/stop [num]</source>
        <translation>Direcciones recibidas:
  /tvx/go  /tvx/stop  /tvx/pause  /tvx/resume
  /tvx/next  /tvx/prev
  /tvx/cue/go [num]  /tvx/cue/stop [num]</translation>
    </message>
    <message>
        <source>Ports MIDI de sortie - pour les cues MIDI (4 max)</source>
        <translation>Puertos MIDI de salida - para las cues MIDI (máx. 4)</translation>
    </message>
    <message>
        <source>(désactivé)</source>
        <translation>(desactivado)</translation>
    </message>
    <message>
        <source>Actualiser les ports de sortie</source>
        <translation>Actualizar los puertos de salida</translation>
    </message>
    <message>
        <source>Ports MIDI d&apos;entrée - contrôle du logiciel (4 max)</source>
        <translation>Puertos MIDI de entrada - control del programa (máx. 4)</translation>
    </message>
    <message>
        <source>Actualiser les ports d&apos;entrée</source>
        <translation>Actualizar los puertos de entrada</translation>
    </message>
    <message>
        <source>Ces ports reçoivent les commandes MIDI (raccourcis MIDI, console de sortie).
Ouverts automatiquement au démarrage.</source>
        <translation>Estos puertos reciben los comandos MIDI (atajos MIDI, consola de salida).
Se abren automáticamente al iniciar.</translation>
    </message>
    <message>
        <source>Cliquer &apos;MIDI Learn&apos; puis envoyer un message CC ou Note depuis votre contrôleur.</source>
        <translation>Haga clic en &apos;MIDI Learn&apos; y envíe un mensaje CC o Note desde su controlador.</translation>
    </message>
    <message>
        <source>1 = actif, 0 = coupé</source>
        <translation>1 = activo, 0 = cortado</translation>
    </message>
    <message>
        <source>1 = actif, 0 = mute</source>
        <translation>1 = activo, 0 = mute</translation>
    </message>
    <message>
        <source>1 = activer, 0 = off</source>
        <translation>1 = activar, 0 = off</translation>
    </message>
    <message>
        <source>1 = appui, 0 = relâche</source>
        <translation>1 = pulsar, 0 = soltar</translation>
    </message>
    <message>
        <source>1 = blackout, 0 = restaurer</source>
        <translation>1 = blackout, 0 = restaurar</translation>
    </message>
    <message>
        <source>1 = bypassée, 0 = active</source>
        <translation>1 = en bypass, 0 = activa</translation>
    </message>
    <message>
        <source>1 = flash, 0 = off</source>
        <translation>1 = flash, 0 = off</translation>
    </message>
    <message>
        <source>1 = mute actif, 0 = off</source>
        <translation>1 = mute activo, 0 = off</translation>
    </message>
    <message>
        <source>1 = visible, 0 = masquée</source>
        <translation>1 = visible, 0 = oculta</translation>
    </message>
    <message>
        <source>Activer/désactiver un groupe de mute</source>
        <translation>Activar/desactivar un grupo de mute</translation>
    </message>
    <message>
        <source>Afficher/masquer une source</source>
        <translation>Mostrar/ocultar una fuente</translation>
    </message>
    <message>
        <source>Aller à une cue d&apos;un playback</source>
        <translation>Ir a una cue de un playback</translation>
    </message>
    <message>
        <source>Arrêter cue</source>
        <translation>Detener cue</translation>
    </message>
    <message>
        <source>Arrêter l&apos;enregistrement</source>
        <translation>Detener la grabación</translation>
    </message>
    <message>
        <source>Arrêter le média de la layer sélectionnée</source>
        <translation>Detener el medio de la capa seleccionada</translation>
    </message>
    <message>
        <source>Arrêter le stream</source>
        <translation>Detener el stream</translation>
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
        <translation>Blackout general (DBO)</translation>
    </message>
    <message>
        <source>Bouton d&apos;executor (appui)</source>
        <translation>Botón de executor (pulsar)</translation>
    </message>
    <message>
        <source>Bouton d&apos;executor (relâche)</source>
        <translation>Botón de executor (soltar)</translation>
    </message>
    <message>
        <source>Bus (2 chiffres : 01-16)</source>
        <translation>Bus (2 dígitos: 01-16)</translation>
    </message>
    <message>
        <source>Bus Mix (1-6)</source>
        <translation>Bus Mix (1-6)</translation>
    </message>
    <message>
        <source>Bypasser/rétablir une layer</source>
        <translation>Bypass/restablecer una capa</translation>
    </message>
    <message>
        <source>Canal</source>
        <translation>Canal</translation>
    </message>
    <message>
        <source>Canal (2 chiffres : 01-32)</source>
        <translation>Canal (2 dígitos: 01-32)</translation>
    </message>
    <message>
        <source>Canal d&apos;entrée (1-16)</source>
        <translation>Canal de entrada (1-16)</translation>
    </message>
    <message>
        <source>Case</source>
        <translation>Celda</translation>
    </message>
    <message>
        <source>Changer de scène (par index)</source>
        <translation>Cambiar de escena (por índice)</translation>
    </message>
    <message>
        <source>Changer de scène (par nom)</source>
        <translation>Cambiar de escena (por nombre)</translation>
    </message>
    <message>
        <source>Charger une cue (sans démarrer)</source>
        <translation>Cargar una cue (sin iniciar)</translation>
    </message>
    <message>
        <source>Circuit - Niveau (0–255)</source>
        <translation>Circuito - Nivel (0–255)</translation>
    </message>
    <message>
        <source>Clip</source>
        <translation>Clip</translation>
    </message>
    <message>
        <source>Colonne</source>
        <translation>Columna</translation>
    </message>
    <message>
        <source>Colonne précédente</source>
        <translation>Columna anterior</translation>
    </message>
    <message>
        <source>Colonne suivante</source>
        <translation>Columna siguiente</translation>
    </message>
    <message>
        <source>Commande MA (ex : Go+ Executor 201)</source>
        <translation>Comando MA (p. ej.: Go+ Executor 201)</translation>
    </message>
    <message>
        <source>Couper/rétablir le son d&apos;une source</source>
        <translation>Silenciar/restablecer el sonido de una fuente</translation>
    </message>
    <message>
        <source>Couper/rétablir un bus Mix</source>
        <translation>Silenciar/restablecer un bus Mix</translation>
    </message>
    <message>
        <source>Couper/rétablir un canal d&apos;entrée</source>
        <translation>Silenciar/restablecer un canal de entrada</translation>
    </message>
    <message>
        <source>Cue précédente</source>
        <translation>Cue anterior</translation>
    </message>
    <message>
        <source>Cue suivante</source>
        <translation>Cue siguiente</translation>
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
        <translation>Duración (ms)</translation>
    </message>
    <message>
        <source>Déclencher un clip</source>
        <translation>Disparar un clip</translation>
    </message>
    <message>
        <source>Déclencher une colonne</source>
        <translation>Disparar una columna</translation>
    </message>
    <message>
        <source>Démarrer cue</source>
        <translation>Iniciar cue</translation>
    </message>
    <message>
        <source>Démarrer l&apos;enregistrement</source>
        <translation>Iniciar la grabación</translation>
    </message>
    <message>
        <source>Démarrer le stream</source>
        <translation>Iniciar el stream</translation>
    </message>
    <message>
        <source>Démuter un canal</source>
        <translation>Quitar el mute de un canal</translation>
    </message>
    <message>
        <source>Execute (grille 1-10)</source>
        <translation>Execute (cuadrícula 1-10)</translation>
    </message>
    <message>
        <source>Executor (1-10)</source>
        <translation>Executor (1-10)</translation>
    </message>
    <message>
        <source>Executor (ex : 101)</source>
        <translation>Executor (p. ej.: 101)</translation>
    </message>
    <message>
        <source>Executor (ex : 201)</source>
        <translation>Executor (p. ej.: 201)</translation>
    </message>
    <message>
        <source>Fader (1-30)</source>
        <translation>Fader (1-30)</translation>
    </message>
    <message>
        <source>Fader Main stéréo</source>
        <translation>Fader Main estéreo</translation>
    </message>
    <message>
        <source>Fader d&apos;executor</source>
        <translation>Fader de executor</translation>
    </message>
    <message>
        <source>Fader d&apos;un DCA</source>
        <translation>Fader de un DCA</translation>
    </message>
    <message>
        <source>Fader d&apos;un bus de mix</source>
        <translation>Fader de un bus de mezcla</translation>
    </message>
    <message>
        <source>Fader d&apos;un canal</source>
        <translation>Fader de un canal</translation>
    </message>
    <message>
        <source>Flash (pleine intensité) d&apos;un canal</source>
        <translation>Flash (intensidad máxima) de un canal</translation>
    </message>
    <message>
        <source>Flash d&apos;un fader playback</source>
        <translation>Flash de un fader de playback</translation>
    </message>
    <message>
        <source>Flash d&apos;un playback</source>
        <translation>Flash de un playback</translation>
    </message>
    <message>
        <source>GO</source>
        <translation>GO</translation>
    </message>
    <message>
        <source>GO (cue suivante)</source>
        <translation>GO (cue siguiente)</translation>
    </message>
    <message>
        <source>GO sur cue numérotée</source>
        <translation>GO en cue numerada</translation>
    </message>
    <message>
        <source>GO sur un cuelist</source>
        <translation>GO en una cuelist</translation>
    </message>
    <message>
        <source>GO sur un executor</source>
        <translation>GO en un executor</translation>
    </message>
    <message>
        <source>GO sur un fader playback</source>
        <translation>GO en un fader de playback</translation>
    </message>
    <message>
        <source>GO sur un playback</source>
        <translation>GO en un playback</translation>
    </message>
    <message>
        <source>GO sur une cue précise (cuelist.cue)</source>
        <translation>GO en una cue concreta (cuelist.cue)</translation>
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
        <translation>Cuadrícula (1-10)</translation>
    </message>
    <message>
        <source>Groupe de mute (1-6)</source>
        <translation>Grupo de mute (1-6)</translation>
    </message>
    <message>
        <source>Halt sur un cuelist</source>
        <translation>Halt en una cuelist</translation>
    </message>
    <message>
        <source>ID de cue</source>
        <translation>ID de cue</translation>
    </message>
    <message>
        <source>Index de colonne</source>
        <translation>Índice de columna</translation>
    </message>
    <message>
        <source>Index de la scène (1 = première)</source>
        <translation>Índice de la escena (1 = primera)</translation>
    </message>
    <message>
        <source>Index de layer</source>
        <translation>Índice de capa</translation>
    </message>
    <message>
        <source>Index de step</source>
        <translation>Índice de step</translation>
    </message>
    <message>
        <source>Intensité (0–1)</source>
        <translation>Intensidad (0–1)</translation>
    </message>
    <message>
        <source>Intensité canal</source>
        <translation>Intensidad de canal</translation>
    </message>
    <message>
        <source>Intensité de groupe</source>
        <translation>Intensidad de grupo</translation>
    </message>
    <message>
        <source>Lancer macro</source>
        <translation>Lanzar macro</translation>
    </message>
    <message>
        <source>Lancer scène</source>
        <translation>Lanzar escena</translation>
    </message>
    <message>
        <source>Lancer un preset</source>
        <translation>Lanzar un preset</translation>
    </message>
    <message>
        <source>Lancer une colonne (par index)</source>
        <translation>Lanzar una columna (por índice)</translation>
    </message>
    <message>
        <source>Lancer une cue</source>
        <translation>Lanzar una cue</translation>
    </message>
    <message>
        <source>Lancer/arrêter une colonne (par index)</source>
        <translation>Lanzar/detener una columna (por índice)</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>Capa</translation>
    </message>
    <message>
        <source>Lecture média</source>
        <translation>Reproducir medio</translation>
    </message>
    <message>
        <source>Ligne de commande (tout faire)</source>
        <translation>Línea de comandos (cualquier acción)</translation>
    </message>
    <message>
        <source>Liste de cues</source>
        <translation>Lista de cues</translation>
    </message>
    <message>
        <source>Macro - Arrêter (n° ou -1 pour toutes)</source>
        <translation>Macro - Detener (n.º o -1 para todas)</translation>
    </message>
    <message>
        <source>Macro - Exécuter</source>
        <translation>Macro - Ejecutar</translation>
    </message>
    <message>
        <source>Mettre en pause le média de la layer sélectionnée</source>
        <translation>Pausar el medio de la capa seleccionada</translation>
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
        <translation>Poner un canal en mute</translation>
    </message>
    <message>
        <source>Muter/démuter un bus de mix</source>
        <translation>Activar/quitar el mute de un bus de mezcla</translation>
    </message>
    <message>
        <source>Niveau (0-100)</source>
        <translation>Nivel (0-100)</translation>
    </message>
    <message>
        <source>Niveau (0-1000)</source>
        <translation>Nivel (0-1000)</translation>
    </message>
    <message>
        <source>Niveau (0-255)</source>
        <translation>Nivel (0-255)</translation>
    </message>
    <message>
        <source>Niveau (0.0-1.0)</source>
        <translation>Nivel (0.0-1.0)</translation>
    </message>
    <message>
        <source>Niveau (0.0–1.0)</source>
        <translation>Nivel (0.0–1.0)</translation>
    </message>
    <message>
        <source>Niveau (0–100)</source>
        <translation>Nivel (0–100)</translation>
    </message>
    <message>
        <source>Niveau (0–255)</source>
        <translation>Nivel (0–255)</translation>
    </message>
    <message>
        <source>Niveau (dB : -90 à +10)</source>
        <translation>Nivel (dB: -90 a +10)</translation>
    </message>
    <message>
        <source>Niveau (dB×100, -32768 = -∞, 1000 = +10dB)</source>
        <translation>Nivel (dB×100, -32768 = -∞, 1000 = +10dB)</translation>
    </message>
    <message>
        <source>Niveau d&apos;un executor</source>
        <translation>Nivel de un executor</translation>
    </message>
    <message>
        <source>Niveau d&apos;un fader playback</source>
        <translation>Nivel de un fader de playback</translation>
    </message>
    <message>
        <source>Niveau d&apos;un playback</source>
        <translation>Nivel de un playback</translation>
    </message>
    <message>
        <source>Niveau de cue</source>
        <translation>Nivel de cue</translation>
    </message>
    <message>
        <source>Niveau du Grand Master</source>
        <translation>Nivel del Grand Master</translation>
    </message>
    <message>
        <source>Niveau du fader d&apos;un bus Mix (aux/monitor)</source>
        <translation>Nivel del fader de un bus Mix (aux/monitor)</translation>
    </message>
    <message>
        <source>Niveau du fader d&apos;un canal d&apos;entrée</source>
        <translation>Nivel del fader de un canal de entrada</translation>
    </message>
    <message>
        <source>Niveau master</source>
        <translation>Nivel master</translation>
    </message>
    <message>
        <source>Niveau submaster</source>
        <translation>Nivel de submaster</translation>
    </message>
    <message>
        <source>Nom de la scène</source>
        <translation>Nombre de la escena</translation>
    </message>
    <message>
        <source>Nom de la source</source>
        <translation>Nombre de la fuente</translation>
    </message>
    <message>
        <source>Nom de la source média</source>
        <translation>Nombre de la fuente de medios</translation>
    </message>
    <message>
        <source>Numéro de cue</source>
        <translation>Número de cue</translation>
    </message>
    <message>
        <source>Position du playhead</source>
        <translation>Posición del playhead</translation>
    </message>
    <message>
        <source>Pre-wait (attente avant lancement)</source>
        <translation>Pre-wait (espera antes del lanzamiento)</translation>
    </message>
    <message>
        <source>Post-wait (attente après fin)</source>
        <translation>Post-wait (espera después del final)</translation>
    </message>
    <message>
        <source>Auto-follow (enchaîne à la fin de la cue)</source>
        <translation>Auto-follow (encadena al final de la cue)</translation>
    </message>
    <message>
        <source>Auto-continue (enchaîne au lancement de la cue)</source>
        <translation>Auto-continue (encadena al lanzar la cue)</translation>
    </message>
    <message>
        <source>Numéro de cuelist</source>
        <translation>Número de cuelist</translation>
    </message>
    <message>
        <source>Numéro de groupe</source>
        <translation>Número de grupo</translation>
    </message>
    <message>
        <source>Numéro de macro</source>
        <translation>Número de macro</translation>
    </message>
    <message>
        <source>Numéro de preset</source>
        <translation>Número de preset</translation>
    </message>
    <message>
        <source>Numéro de scène</source>
        <translation>Número de escena</translation>
    </message>
    <message>
        <source>Numéro de scène (0-99)</source>
        <translation>Número de escena (0-99)</translation>
    </message>
    <message>
        <source>Numéro submaster</source>
        <translation>Número de submaster</translation>
    </message>
    <message>
        <source>N° book (1–63)</source>
        <translation>N.º de book (1–63)</translation>
    </message>
    <message>
        <source>N° circuit (1–512)</source>
        <translation>N.º de circuito (1–512)</translation>
    </message>
    <message>
        <source>N° de cue</source>
        <translation>N.º de cue</translation>
    </message>
    <message>
        <source>N° de cue (0-99)</source>
        <translation>N.º de cue (0-99)</translation>
    </message>
    <message>
        <source>N° de macro</source>
        <translation>N.º de macro</translation>
    </message>
    <message>
        <source>N° de macro (-1 = toutes)</source>
        <translation>N.º de macro (-1 = todas)</translation>
    </message>
    <message>
        <source>N° de scène (0-99)</source>
        <translation>N.º de escena (0-99)</translation>
    </message>
    <message>
        <source>N° de snippet (0-99)</source>
        <translation>N.º de snippet (0-99)</translation>
    </message>
    <message>
        <source>N° submaster</source>
        <translation>N.º de submaster</translation>
    </message>
    <message>
        <source>Opacité (0.0-1.0)</source>
        <translation>Opacidad (0.0-1.0)</translation>
    </message>
    <message>
        <source>Opacité d&apos;une layer</source>
        <translation>Opacidad de una capa</translation>
    </message>
    <message>
        <source>Opacité de la layer sélectionnée</source>
        <translation>Opacidad de la capa seleccionada</translation>
    </message>
    <message>
        <source>Pad - Basculer vers registre PRÉPA (X2)</source>
        <translation>Pad - Cambiar al registro PREPARACIÓN (X2)</translation>
    </message>
    <message>
        <source>Pad - Basculer vers registre SCENE (X1)</source>
        <translation>Pad - Cambiar al registro ESCENA (X1)</translation>
    </message>
    <message>
        <source>Pad - Blackout (bascule)</source>
        <translation>Pad - Blackout (alternar)</translation>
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
        <translation>Pad - Freeze (alternar)</translation>
    </message>
    <message>
        <source>Pad - Full (niveau plein)</source>
        <translation>Pad - Full (nivel máximo)</translation>
    </message>
    <message>
        <source>Pad - GO (séquence courante)</source>
        <translation>Pad - GO (secuencia actual)</translation>
    </message>
    <message>
        <source>Pad - Highlight (bascule)</source>
        <translation>Pad - Highlight (alternar)</translation>
    </message>
    <message>
        <source>Pad - Niveau en % (0–100)</source>
        <translation>Pad - Nivel en % (0–100)</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Página</translation>
    </message>
    <message>
        <source>Pan (0.0=G, 0.5=C, 1.0=D)</source>
        <translation>Pan (0.0=I, 0.5=C, 1.0=D)</translation>
    </message>
    <message>
        <source>Pan d&apos;un canal</source>
        <translation>Pan de un canal</translation>
    </message>
    <message>
        <source>Panic (Stop All)</source>
        <translation>Panic (Stop All)</translation>
    </message>
    <message>
        <source>Pause (effets audio en decay naturel)</source>
        <translation>Pausa (efectos de audio con decay natural)</translation>
    </message>
    <message>
        <source>Pause / Reprendre</source>
        <translation>Pausa / Reanudar</translation>
    </message>
    <message>
        <source>Pause d&apos;une cue précise</source>
        <translation>Pausa de una cue concreta</translation>
    </message>
    <message>
        <source>Pause média</source>
        <translation>Pausar medio</translation>
    </message>
    <message>
        <source>Pause sur un fader playback</source>
        <translation>Pausa en un fader de playback</translation>
    </message>
    <message>
        <source>Pause sur un playback</source>
        <translation>Pausa en un playback</translation>
    </message>
    <message>
        <source>Piste (0=toutes)</source>
        <translation>Pista (0=todas)</translation>
    </message>
    <message>
        <source>Playback (1-10)</source>
        <translation>Playback (1-10)</translation>
    </message>
    <message>
        <source>Position fader (0–255)</source>
        <translation>Posición del fader (0–255)</translation>
    </message>
    <message>
        <source>Position playback</source>
        <translation>Posición de playback</translation>
    </message>
    <message>
        <source>Position xfade (0–255)</source>
        <translation>Posición del xfade (0–255)</translation>
    </message>
    <message>
        <source>Pourcentage (0–100)</source>
        <translation>Porcentaje (0–100)</translation>
    </message>
    <message>
        <source>Prévisualiser cue</source>
        <translation>Previsualizar cue</translation>
    </message>
    <message>
        <source>Rappeler un snippet</source>
        <translation>Recuperar un snippet</translation>
    </message>
    <message>
        <source>Rappeler une cue console</source>
        <translation>Recuperar una cue de consola</translation>
    </message>
    <message>
        <source>Rappeler une scène</source>
        <translation>Recuperar una escena</translation>
    </message>
    <message>
        <source>Rappeler une scène (banque A)</source>
        <translation>Recuperar una escena (banco A)</translation>
    </message>
    <message>
        <source>Rappeler une scène (banque B)</source>
        <translation>Recuperar una escena (banco B)</translation>
    </message>
    <message>
        <source>Release d&apos;un playback</source>
        <translation>Release de un playback</translation>
    </message>
    <message>
        <source>Release sur un cuelist</source>
        <translation>Release en una cuelist</translation>
    </message>
    <message>
        <source>Relâcher un groupe (override)</source>
        <translation>Liberar un grupo (override)</translation>
    </message>
    <message>
        <source>Reprendre</source>
        <translation>Reanudar</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>Resume sur un cuelist</source>
        <translation>Resume en una cuelist</translation>
    </message>
    <message>
        <source>Régler le BPM</source>
        <translation>Ajustar el BPM</translation>
    </message>
    <message>
        <source>Scène précédente</source>
        <translation>Escena anterior</translation>
    </message>
    <message>
        <source>Scène suivante</source>
        <translation>Escena siguiente</translation>
    </message>
    <message>
        <source>Stop (coupe tout immédiatement)</source>
        <translation>Stop (corta todo inmediatamente)</translation>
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
        <translation>Stop de cue numerada</translation>
    </message>
    <message>
        <source>Stop média</source>
        <translation>Detener medio</translation>
    </message>
    <message>
        <source>Submaster - Flash (0=relâche, 255=flash)</source>
        <translation>Submaster - Flash (0=soltar, 255=flash)</translation>
    </message>
    <message>
        <source>Submaster - Kill all</source>
        <translation>Submaster - Kill all</translation>
    </message>
    <message>
        <source>Submaster - Master général (0–255)</source>
        <translation>Submaster - Master general (0–255)</translation>
    </message>
    <message>
        <source>Submaster - Niveau (0–255)</source>
        <translation>Submaster - Nivel (0–255)</translation>
    </message>
    <message>
        <source>Submaster - Sélectionner book (1–63)</source>
        <translation>Submaster - Seleccionar book (1–63)</translation>
    </message>
    <message>
        <source>Sélectionner une layer (par index)</source>
        <translation>Seleccionar una capa (por índice)</translation>
    </message>
    <message>
        <source>Séquence - Aller au step (index)</source>
        <translation>Secuencia - Ir al step (índice)</translation>
    </message>
    <message>
        <source>Séquence - Aller à la cue (ID)</source>
        <translation>Secuencia - Ir a la cue (ID)</translation>
    </message>
    <message>
        <source>Séquence - Charger cue X2 et GO</source>
        <translation>Secuencia - Cargar cue X2 y GO</translation>
    </message>
    <message>
        <source>Séquence - Crossfade (0–255)</source>
        <translation>Secuencia - Crossfade (0–255)</translation>
    </message>
    <message>
        <source>Séquence - Fader X1 Scene (0–255)</source>
        <translation>Secuencia - Fader X1 Escena (0–255)</translation>
    </message>
    <message>
        <source>Séquence - Fader X2 Prépa (0–255)</source>
        <translation>Secuencia - Fader X2 Preparación (0–255)</translation>
    </message>
    <message>
        <source>Séquence - GO</source>
        <translation>Secuencia - GO</translation>
    </message>
    <message>
        <source>Séquence - GO BACK</source>
        <translation>Secuencia - GO BACK</translation>
    </message>
    <message>
        <source>Séquence - Master de scène (0–255)</source>
        <translation>Secuencia - Master de escena (0–255)</translation>
    </message>
    <message>
        <source>Séquence - Pause / Reprendre</source>
        <translation>Secuencia - Pausa / Reanudar</translation>
    </message>
    <message>
        <source>Séquence - Step précédent</source>
        <translation>Secuencia - Step anterior</translation>
    </message>
    <message>
        <source>Séquence - Step suivant</source>
        <translation>Secuencia - Step siguiente</translation>
    </message>
    <message>
        <source>Tap tempo</source>
        <translation>Tap tempo</translation>
    </message>
    <message>
        <source>Transition (type + durée)</source>
        <translation>Transición (tipo + duración)</translation>
    </message>
    <message>
        <source>Type (Fade, Cut, Stinger...)</source>
        <translation>Type (Fade, Cut, Stinger...)</translation>
    </message>
    <message>
        <source>Vider une layer</source>
        <translation>Vaciar una capa</translation>
    </message>
    <message>
        <source>Volume d&apos;une source</source>
        <translation>Volumen de una fuente</translation>
    </message>
    <message>
        <source>cuelist.cue (ex : 1.5)</source>
        <translation>cuelist.cue (p. ej.: 1.5)</translation>
    </message>
    <message>
        <source>Démarrage</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>  Nouveau Torvaline</source>
        <translation>  Nuevo Torvaline</translation>
    </message>
    <message>
        <source>Créer un projet vide</source>
        <translation>Crear un proyecto vacío</translation>
    </message>
    <message>
        <source>  Ouvrir un projet</source>
        <translation>  Abrir un proyecto</translation>
    </message>
    <message>
        <source>Parcourir les fichiers .tvx</source>
        <translation>Explorar los archivos .tvx</translation>
    </message>
    <message>
        <source>Projets récents</source>
        <translation>Proyectos recientes</translation>
    </message>
    <message>
        <source>Aucun projet récent</source>
        <translation>Ningún proyecto reciente</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Mise à jour disponible</source>
        <translation>Actualización disponible</translation>
    </message>
    <message>
        <source>Télécharger</source>
        <translation>Descargar</translation>
    </message>
    <message>
        <source>Ouvrir un projet Torvaline</source>
        <translation>Abrir un proyecto Torvaline</translation>
    </message>
    <message>
        <source>Torvaline (*.tvx);;Tous les fichiers (*)</source>
        <translation>Torvaline (*.tvx);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Prêt</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>Fichier</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Nouveau projet</source>
        <translation>Nuevo proyecto</translation>
    </message>
    <message>
        <source>Ouvrir...</source>
        <translation>Abrir...</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Enregistrer sous...</source>
        <translation>Guardar como...</translation>
    </message>
    <message>
        <source>Aide</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>LICENCE</source>
        <translation>LICENCIA</translation>
    </message>
    <message>
        <source>LICENCES TIERCES</source>
        <translation>LICENCIAS DE TERCEROS</translation>
    </message>
    <message>
        <source>Voir les journaux</source>
        <translation>Ver los registros</translation>
    </message>
    <message>
        <source>À propos de Torvaline</source>
        <translation>Acerca de Torvaline</translation>
    </message>
    <message>
        <source>Placer le playhead</source>
        <translation>Colocar el playhead</translation>
    </message>
    <message>
        <source>Verrouiller le déplacement des cues (drag &amp; drop)</source>
        <translation>Bloquear el desplazamiento de las cues (arrastrar y soltar)</translation>
    </message>
    <message>
        <source>Inspector</source>
        <translation>Inspector</translation>
    </message>
    <message>
        <source>Afficher / Masquer l&apos;inspector (Ctrl+I)</source>
        <translation>Mostrar / Ocultar el inspector (Ctrl+I)</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferencias</translation>
    </message>
    <message>
        <source>Préférences</source>
        <translation>Preferencias</translation>
    </message>
    <message>
        <source>Console de sortie générale (Master + 10 canaux)</source>
        <translation>Consola de salida general (Master + 10 canales)</translation>
    </message>
    <message>
        <source>Moniteur de prévisualisation vidéo</source>
        <translation>Monitor de previsualización de vídeo</translation>
    </message>
    <message>
        <source>Erreur</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir:</source>
        <translation>No se puede abrir:</translation>
    </message>
    <message>
        <source>Enregistrer sous</source>
        <translation>Guardar como</translation>
    </message>
    <message>
        <source>Créer un bundle...</source>
        <translation>Crear un paquete...</translation>
    </message>
    <message>
        <source>Créer un bundle</source>
        <translation>Crear un paquete</translation>
    </message>
    <message>
        <source>Nommer le bundle :</source>
        <translation>Nombre del paquete:</translation>
    </message>
    <message>
        <source>Nom du dossier :</source>
        <translation>Nombre de la carpeta:</translation>
    </message>
    <message>
        <source>Nom du fichier .tvx :</source>
        <translation>Nombre del archivo .tvx:</translation>
    </message>
    <message>
        <source>Créer</source>
        <translation>Crear</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Commandes OSC</source>
        <translation>Comandos OSC</translation>
    </message>
    <message>
        <source>Envoyer les commandes en UDP à {adresse}.</source>
        <translation>Enviar los comandos por UDP a {adresse}.</translation>
    </message>
    <message>
        <source>Liste lisible aussi en OSC Query : {url}</source>
        <translation>Lista también legible por OSC Query: {url}</translation>
    </message>
    <message>
        <source>Le serveur OSC entrant est arrêté : l&apos;activer dans Préférences &gt; OSC.</source>
        <translation>El servidor OSC entrante está detenido: actívelo en Preferencias &gt; OSC.</translation>
    </message>
    <message>
        <source>Il n&apos;écoute que sur cet ordinateur : pour piloter depuis le réseau, choisir une autre interface dans Préférences &gt; OSC.</source>
        <translation>Solo escucha en este ordenador: para controlarlo desde la red, elija otra interfaz en Preferencias &gt; OSC.</translation>
    </message>
    <message>
        <source>Accepter aussi l&apos;OSC en TCP</source>
        <translation>Aceptar también OSC por TCP</translation>
    </message>
    <message>
        <source>Désactivé par défaut. À activer pour un contrôleur qui n&apos;envoie qu&apos;en TCP : même numéro de port que l&apos;UDP, les deux encadrements TCP (OSC 1.0 et OSC 1.1 SLIP) sont reconnus automatiquement.</source>
        <translation>Desactivado por defecto. Actívelo para un controlador que solo envía por TCP: mismo número de puerto que UDP; los dos encapsulados TCP (OSC 1.0 y OSC 1.1 SLIP) se reconocen automáticamente.</translation>
    </message>
    <message>
        <source>UDP uniquement</source>
        <translation>Solo UDP</translation>
    </message>
    <message>
        <source>UDP et TCP</source>
        <translation>UDP y TCP</translation>
    </message>
    <message>
        <source>UDP uniquement (TCP indisponible : {raison})</source>
        <translation>Solo UDP (TCP no disponible: {raison})</translation>
    </message>
    <message>
        <source>Transport : {etat}</source>
        <translation>Transporte: {etat}</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>Argument</source>
        <translation>Argumento</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Exemple</source>
        <translation>Ejemplo</translation>
    </message>
    <message>
        <source>numéro de cue</source>
        <translation>número de cue</translation>
    </message>
    <message>
        <source>aucun</source>
        <translation>ninguno</translation>
    </message>
    <message>
        <source>Réglages OSC...</source>
        <translation>Ajustes OSC...</translation>
    </message>
    <message>
        <source>GO - avancer le playhead</source>
        <translation>GO - avanzar el playhead</translation>
    </message>
    <message>
        <source>Reprendre la lecture</source>
        <translation>Reanudar la reproducción</translation>
    </message>
    <message>
        <source>Cue suivante (playhead +1)</source>
        <translation>Cue siguiente (playhead +1)</translation>
    </message>
    <message>
        <source>Cue précédente (playhead -1)</source>
        <translation>Cue anterior (playhead -1)</translation>
    </message>
    <message>
        <source>GO sur la cue numérotée</source>
        <translation>GO en la cue numerada</translation>
    </message>
    <message>
        <source>Stop la cue numérotée</source>
        <translation>Stop de la cue numerada</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>À propos</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>  Next: -- (fin)</source>
        <translation>  Siguiente: -- (fin)</translation>
    </message>
    <message>
        <source>Aucune cue sélectionnée</source>
        <translation>Ninguna cue seleccionada</translation>
    </message>
    <message>
        <source>Identité</source>
        <translation>Identidad</translation>
    </message>
    <message>
        <source>Numéro:</source>
        <translation>Número:</translation>
    </message>
    <message>
        <source>Nom:</source>
        <translation>Nombre:</translation>
    </message>
    <message>
        <source>Notes:</source>
        <translation>Notas:</translation>
    </message>
    <message>
        <source>Armée</source>
        <translation>Armada</translation>
    </message>
    <message>
        <source>Marquée</source>
        <translation>Marcada</translation>
    </message>
    <message>
        <source>Timing</source>
        <translation>Tiempos</translation>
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
        <translation>Auto-follow (lanza la siguiente cuando esta termina)</translation>
    </message>
    <message>
        <source>Auto-continue (lance la suivante en même temps)</source>
        <translation>Auto-continue (lanza la siguiente al mismo tiempo)</translation>
    </message>
    <message>
        <source>Réglages</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Fichier Audio</source>
        <translation>Archivo de audio</translation>
    </message>
    <message>
        <source>Fichier:</source>
        <translation>Archivo:</translation>
    </message>
    <message>
        <source>Début:</source>
        <translation>Inicio:</translation>
    </message>
    <message>
        <source>Fin:</source>
        <translation>Fin:</translation>
    </message>
    <message>
        <source>(fin du fichier)</source>
        <translation>(fin del archivo)</translation>
    </message>
    <message>
        <source>Infini</source>
        <translation>Infinito</translation>
    </message>
    <message>
        <source>fois</source>
        <translation>veces</translation>
    </message>
    <message>
        <source>Forme d&apos;onde</source>
        <translation>Forma de onda</translation>
    </message>
    <message>
        <source>Fichier Vidéo</source>
        <translation>Archivo de vídeo</translation>
    </message>
    <message>
        <source>Géométrie</source>
        <translation>Geometría</translation>
    </message>
    <message>
        <source>Effets</source>
        <translation>Efectos</translation>
    </message>
    <message>
        <source>Effets audio</source>
        <translation>Efectos de audio</translation>
    </message>
    <message>
        <source>Vitesse:</source>
        <translation>Velocidad:</translation>
    </message>
    <message>
        <source>Vitesse :</source>
        <translation>Velocidad:</translation>
    </message>
    <message>
        <source>Vitesse de lecture</source>
        <translation>Velocidad de reproducción</translation>
    </message>
    <message>
        <source>Vitesse de lecture (change aussi la hauteur, comme une bande à vitesse variable)</source>
        <translation>Velocidad de reproducción (cambia también el tono, como una cinta a velocidad variable)</translation>
    </message>
    <message>
        <source>Égaliseur 16 bandes</source>
        <translation>Ecualizador de 16 bandas</translation>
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
        <translation>Tamaño:</translation>
    </message>
    <message>
        <source>Amortissement :</source>
        <translation>Amortiguación:</translation>
    </message>
    <message>
        <source>Mix :</source>
        <translation>Mezcla:</translation>
    </message>
    <message>
        <source>Réinjection :</source>
        <translation>Realimentación:</translation>
    </message>
    <message>
        <source>Temps :</source>
        <translation>Tiempo:</translation>
    </message>
    <message>
        <source>Égaliseur (Graves/Aigus)</source>
        <translation>Ecualizador (Graves/Agudos)</translation>
    </message>
    <message>
        <source>Compresseur / Limiteur</source>
        <translation>Compresor / Limitador</translation>
    </message>
    <message>
        <source>Graves :</source>
        <translation>Graves:</translation>
    </message>
    <message>
        <source>Aigus :</source>
        <translation>Agudos:</translation>
    </message>
    <message>
        <source>Seuil :</source>
        <translation>Umbral:</translation>
    </message>
    <message>
        <source>Ratio :</source>
        <translation>Ratio:</translation>
    </message>
    <message>
        <source>Gain de sortie :</source>
        <translation>Ganancia de salida:</translation>
    </message>
    <message>
        <source>Activé</source>
        <translation>Activado</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturación</translation>
    </message>
    <message>
        <source>Contraste</source>
        <translation>Contraste</translation>
    </message>
    <message>
        <source>Luminosité</source>
        <translation>Brillo</translation>
    </message>
    <message>
        <source>Noir et blanc</source>
        <translation>Blanco y negro</translation>
    </message>
    <message>
        <source>Sépia</source>
        <translation>Sepia</translation>
    </message>
    <message>
        <source>Saturation :</source>
        <translation>Saturación:</translation>
    </message>
    <message>
        <source>Contraste :</source>
        <translation>Contraste:</translation>
    </message>
    <message>
        <source>Luminosité :</source>
        <translation>Brillo:</translation>
    </message>
    <message>
        <source>Intensité :</source>
        <translation>Intensidad:</translation>
    </message>
    <message>
        <source>Intensité effet :</source>
        <translation>Intensidad del efecto:</translation>
    </message>
    <message>
        <source>Plein écran</source>
        <translation>Pantalla completa</translation>
    </message>
    <message>
        <source>Opacité:</source>
        <translation>Opacidad:</translation>
    </message>
    <message>
        <source>Proportions liées</source>
        <translation>Proporciones vinculadas</translation>
    </message>
    <message>
        <source>Conserver les proportions X/Y</source>
        <translation>Mantener las proporciones X/Y</translation>
    </message>
    <message>
        <source>Position:</source>
        <translation>Posición:</translation>
    </message>
    <message>
        <source>Rotation:</source>
        <translation>Rotación:</translation>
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
        <translation>Clic para introducir un valor dB</translation>
    </message>
    <message>
        <source>📋 Coller les réglages console</source>
        <translation>📋 Pegar los ajustes de la consola</translation>
    </message>
    <message>
        <source>Fichier Image</source>
        <translation>Archivo de imagen</translation>
    </message>
    <message>
        <source>Durée:</source>
        <translation>Duración:</translation>
    </message>
    <message>
        <source>(tenu jusqu&apos;à stop)</source>
        <translation>(mantenida hasta stop)</translation>
    </message>
    <message>
        <source>Contenu du groupe</source>
        <translation>Contenido del grupo</translation>
    </message>
    <message>
        <source>＋ Ajouter un fichier</source>
        <translation>＋ Añadir un archivo</translation>
    </message>
    <message>
        <source>− Supprimer</source>
        <translation>− Eliminar</translation>
    </message>
    <message>
        <source>Ajouter des fichiers</source>
        <translation>Añadir archivos</translation>
    </message>
    <message>
        <source>Sortie MIDI</source>
        <translation>Salida MIDI</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Puerto:</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Mensajes</translation>
    </message>
    <message>
        <source>+ Ajouter</source>
        <translation>+ Añadir</translation>
    </message>
    <message>
        <source>- Supprimer</source>
        <translation>- Eliminar</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Tipo:</translation>
    </message>
    <message>
        <source>Canal:</source>
        <translation>Canal:</translation>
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
        <translation>(manual - host/puerto directo)</translation>
    </message>
    <message>
        <source>Action banque</source>
        <translation>Acción de banco</translation>
    </message>
    <message>
        <source>Action :</source>
        <translation>Acción:</translation>
    </message>
    <message>
        <source>Préférences - Torvaline</source>
        <translation>Preferencias - Torvaline</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Apparence</source>
        <translation>Apariencia</translation>
    </message>
    <message>
        <source>Thème:</source>
        <translation>Tema:</translation>
    </message>
    <message>
        <source>Protection GO (Tremble Time)</source>
        <translation>Protección GO (Tremble Time)</translation>
    </message>
    <message>
        <source>Activer le délai minimum entre deux GO</source>
        <translation>Activar el retardo mínimo entre dos GO</translation>
    </message>
    <message>
        <source>Délai minimum:</source>
        <translation>Retardo mínimo:</translation>
    </message>
    <message>
        <source>Comportement Stop All (Ctrl+H)</source>
        <translation>Comportamiento de Stop All (Ctrl+H)</translation>
    </message>
    <message>
        <source>Fondu avant arrêt (fade out)</source>
        <translation>Fundido antes de parar (fade out)</translation>
    </message>
    <message>
        <source>Durée du fondu :</source>
        <translation>Duración del fundido:</translation>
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
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Interface:</source>
        <translation>Interfaz:</translation>
    </message>
    <message>
        <source>Canaux:</source>
        <translation>Canales:</translation>
    </message>
    <message>
        <source>Rafraîchir interfaces</source>
        <translation>Actualizar interfaces</translation>
    </message>
    <message>
        <source>Canal patch</source>
        <translation>Canal de patch</translation>
    </message>
    <message>
        <source>Noms des canaux physiques</source>
        <translation>Nombres de los canales físicos</translation>
    </message>
    <message>
        <source>Surface multiscreen (s&apos;étend sur plusieurs sorties)</source>
        <translation>Superficie multipantalla (se extiende por varias salidas)</translation>
    </message>
    <message>
        <source>Sorties supplémentaires :</source>
        <translation>Salidas adicionales:</translation>
    </message>
    <message>
        <source>Nom de la sortie</source>
        <translation>Nombre de la salida</translation>
    </message>
    <message>
        <source>Écran physique:</source>
        <translation>Pantalla física:</translation>
    </message>
    <message>
        <source>Mire:</source>
        <translation>Carta de ajuste:</translation>
    </message>
    <message>
        <source>Lancer la mire</source>
        <translation>Lanzar la carta de ajuste</translation>
    </message>
    <message>
        <source>Arrêter la mire</source>
        <translation>Detener la carta de ajuste</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>Modo:</translation>
    </message>
    <message>
        <source>Linéaire</source>
        <translation>Lineal</translation>
    </message>
    <message>
        <source>Activer</source>
        <translation>Activar</translation>
    </message>
    <message>
        <source>Réinitialiser blend</source>
        <translation>Restablecer blend</translation>
    </message>
    <message>
        <source>Réinitialiser keystone</source>
        <translation>Restablecer keystone</translation>
    </message>
    <message>
        <source>Raccourcis clavier</source>
        <translation>Atajos de teclado</translation>
    </message>
    <message>
        <source>Raccourcis MIDI (MIDI Learn)</source>
        <translation>Atajos MIDI (MIDI Learn)</translation>
    </message>
    <message>
        <source>Réinitialiser les défauts</source>
        <translation>Restablecer valores por defecto</translation>
    </message>
    <message>
        <source>Console de sortie</source>
        <translation>Consola de salida</translation>
    </message>
    <message>
        <source>📋 Copier les réglages</source>
        <translation>📋 Copiar los ajustes</translation>
    </message>
    <message>
        <source>Reset tout à 0 dB</source>
        <translation>Poner todo a 0 dB</translation>
    </message>
    <message>
        <source>Cliquer MIDI sur un fader pour assigner un contrôleur</source>
        <translation>Haga clic en MIDI en un fader para asignar un controlador</translation>
    </message>
    <message>
        <source>Aucun port MIDI disponible</source>
        <translation>Ningún puerto MIDI disponible</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir les ports MIDI</source>
        <translation>No se pueden abrir los puertos MIDI</translation>
    </message>
    <message>
        <source>  Médias actifs</source>
        <translation>  Medios activos</translation>
    </message>
    <message>
        <source>Arrêter ce média</source>
        <translation>Detener este medio</translation>
    </message>
    <message>
        <source>  (aucun média en lecture)</source>
        <translation>  (ningún medio en reproducción)</translation>
    </message>
    <message>
        <source>Ajouter Cue</source>
        <translation>Añadir cue</translation>
    </message>
    <message>
        <source>Copier  Ctrl+C</source>
        <translation>Copiar  Ctrl+C</translation>
    </message>
    <message>
        <source>Coller  Ctrl+V</source>
        <translation>Pegar  Ctrl+V</translation>
    </message>
    <message>
        <source>Dupliquer</source>
        <translation>Duplicar</translation>
    </message>
    <message>
        <source>Placer le playhead ici</source>
        <translation>Colocar el playhead aquí</translation>
    </message>
    <message>
        <source>Lire depuis le curseur</source>
        <translation>Reproducir desde el cursor</translation>
    </message>
    <message>
        <source>Curseur</source>
        <translation>Cursor</translation>
    </message>
    <message>
        <source>Cliquez dans la règle pour poser un curseur, puis lancez la lecture depuis cet instant</source>
        <translation>Haga clic en la regla para colocar un cursor y luego lance la reproducción desde ese instante</translation>
    </message>
    <message>
        <source>Lance le bloc comme si le temps du curseur s&apos;était écoulé : médias placés au bon endroit, attentes à venir armées, commandes externes déjà passées non renvoyées. Entrée lance, Alt + flèches déplacent le curseur</source>
        <translation>Lanza el bloque como si hubiera transcurrido el tiempo del cursor: medios colocados en su punto, esperas pendientes armadas, comandos externos ya pasados no reenviados. Intro lanza, Alt + flechas mueven el cursor</translation>
    </message>
    <message>
        <source>Lecture depuis {t}</source>
        <translation>Reproduciendo desde {t}</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volumen</translation>
    </message>
    <message>
        <source>Éditer l&apos;enveloppe de volume : le gain varie dans le temps, directement sur la forme d&apos;onde</source>
        <translation>Editar la envolvente de volumen: la ganancia varía en el tiempo, directamente sobre la forma de onda</translation>
    </message>
    <message>
        <source>Supprimer tous les points de l&apos;enveloppe de volume</source>
        <translation>Eliminar todos los puntos de la envolvente de volumen</translation>
    </message>
    <message>
        <source>Supprimer tous les points de l&apos;enveloppe de volume ?</source>
        <translation>¿Eliminar todos los puntos de la envolvente de volumen?</translation>
    </message>
    <message>
        <source>Enveloppe de volume</source>
        <translation>Envolvente de volumen</translation>
    </message>
    <message>
        <source>  Clic = ajouter un point  |  Glisser = déplacer  |  Clic droit ou Suppr = retirer  |  Flèches = clavier</source>
        <translation>  Clic = añadir un punto  |  Arrastrar = mover  |  Clic derecho o Supr = quitar  |  Flechas = teclado</translation>
    </message>
    <message>
        <source>silence</source>
        <translation>silencio</translation>
    </message>
    <message>
        <source>Point {i} sur {n} : {t}, {db}</source>
        <translation>Punto {i} de {n}: {t}, {db}</translation>
    </message>
    <message>
        <source>- Aucune source -</source>
        <translation>- Ninguna fuente -</translation>
    </message>
    <message>
        <source>En attente</source>
        <translation>En espera</translation>
    </message>
    <message>
        <source>Connecté</source>
        <translation>Conectado</translation>
    </message>
    <message>
        <source>Aucune source sélectionnée</source>
        <translation>Ninguna fuente seleccionada</translation>
    </message>
    <message>
        <source>Sombre</source>
        <translation>Oscuro</translation>
    </message>
    <message>
        <source>Gris</source>
        <translation>Gris</translation>
    </message>
    <message>
        <source>Clair</source>
        <translation>Claro</translation>
    </message>
    <message>
        <source>Appliquer</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>Le thème est appliqué après validation (OK ou Appliquer).</source>
        <translation>El tema se aplica al validar (OK o Aplicar).</translation>
    </message>
    <message>
        <source>Aucun fichier</source>
        <translation>Ningún archivo</translation>
    </message>
    <message>
        <source>Fichier introuvable sur cette machine</source>
        <translation>Archivo no encontrado en esta máquina</translation>
    </message>
    <message>
        <source>(surface non locale)</source>
        <translation>(superficie no local)</translation>
    </message>
    <message>
        <source>Session coworking...</source>
        <translation>Sesión de coworking...</translation>
    </message>
    <message>
        <source>Chargement...</source>
        <translation>Cargando...</translation>
    </message>
    <message>
        <source>Pas de piste audio dans ce fichier</source>
        <translation>No hay pista de audio en este archivo</translation>
    </message>
    <message>
        <source>Flux audio vide</source>
        <translation>Flujo de audio vacío</translation>
    </message>
    <message>
        <source>  Glisser marqueurs  |  Molette = zoom  |  Clic-glisser = pan</source>
        <translation>  Arrastrar marcadores  |  Rueda = zoom  |  Clic y arrastrar = desplazar</translation>
    </message>
    <message>
        <source>  Glisser marqueurs  |  Molette = zoom  |  Clic-glisser = pan  |  Ascenseur = déplacement</source>
        <translation>  Arrastrar marcadores  |  Rueda = zoom  |  Clic y arrastrar = desplazar  |  Barra de desplazamiento = mover</translation>
    </message>
    <message>
        <source>Réduire</source>
        <translation>Minimizar</translation>
    </message>
    <message>
        <source>Agrandir / Restaurer</source>
        <translation>Maximizar / Restaurar</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Pause All</source>
        <translation>Pausar todo</translation>
    </message>
    <message>
        <source>🎚 Console</source>
        <translation>🎚 Consola</translation>
    </message>
    <message>
        <source>📺 Preview</source>
        <translation>📺 Vista previa</translation>
    </message>
    <message>
        <source>▶  Reprendre</source>
        <translation>▶  Reanudar</translation>
    </message>
    <message>
        <source>▶  Reprendre tout</source>
        <translation>▶  Reanudar todo</translation>
    </message>
    <message>
        <source>Source :</source>
        <translation>Fuente:</translation>
    </message>
    <message>
        <source>Rafraîchir la liste des sorties</source>
        <translation>Actualizar la lista de salidas</translation>
    </message>
    <message>
        <source>Clic+glisser haut/bas  |  Double-clic pour saisir</source>
        <translation>Clic y arrastrar arriba/abajo  |  Doble clic para introducir</translation>
    </message>
    <message>
        <source>Aucune surface assignée - la cue ne peut pas être lancée</source>
        <translation>Ninguna superficie asignada - la cue no se puede lanzar</translation>
    </message>
    <message>
        <source>assigné - la cue ne peut pas être lancée</source>
        <translation>asignado - la cue no se puede lanzar</translation>
    </message>
    <message>
        <source>Aucun fichier audio assigné - la cue ne peut pas être lancée</source>
        <translation>Ningún archivo de audio asignado - la cue no se puede lanzar</translation>
    </message>
    <message>
        <source>Aucune cue cible - le fade ne peut pas être lancé</source>
        <translation>Ninguna cue de destino - el fade no se puede lanzar</translation>
    </message>
    <message>
        <source>✓ Réglages copiés - utiliser &apos;Coller&apos; dans le Mixer Routing d&apos;une cue</source>
        <translation>✓ Ajustes copiados - use &apos;Pegar&apos; en el Mixer Routing de una cue</translation>
    </message>
    <message>
        <source>Clic pour fermer</source>
        <translation>Clic para cerrar</translation>
    </message>
    <message>
        <source>Pas de réglages supplémentaires.</source>
        <translation>No hay ajustes adicionales.</translation>
    </message>
    <message>
        <source>Cliquer pour saisir une valeur dB
20 = -20dB, +5 = +5dB</source>
        <translation>Clic para introducir un valor dB
20 = -20dB, +5 = +5dB</translation>
    </message>
    <message>
        <source>Applique master + 10 canaux copiés depuis la console de sortie</source>
        <translation>Aplica master + 10 canales copiados desde la consola de salida</translation>
    </message>
    <message>
        <source>Grille blanche / fond noir</source>
        <translation>Cuadrícula blanca / fondo negro</translation>
    </message>
    <message>
        <source>Grille noire / fond blanc</source>
        <translation>Cuadrícula negra / fondo blanco</translation>
    </message>
    <message>
        <source>Clic-glisser pour déplacer un point  |  vert = déplacé  |  orange = sélectionné</source>
        <translation>Clic y arrastrar para mover un punto  |  verde = movido  |  naranja = seleccionado</translation>
    </message>
    <message>
        <source>Sortie vidéo:</source>
        <translation>Salida de vídeo:</translation>
    </message>
    <message>
        <source>Appliquer résolution de la sortie</source>
        <translation>Aplicar la resolución de la salida</translation>
    </message>
    <message>
        <source>Calculer dimensions depuis les sorties sélectionnées</source>
        <translation>Calcular las dimensiones a partir de las salidas seleccionadas</translation>
    </message>
    <message>
        <source>Réinitialiser l&apos;échelle (100% × 100%)</source>
        <translation>Restablecer la escala (100% × 100%)</translation>
    </message>
    <message>
        <source>Réinitialiser la position (0, 0)</source>
        <translation>Restablecer la posición (0, 0)</translation>
    </message>
    <message>
        <source>Rotation axe X</source>
        <translation>Rotación eje X</translation>
    </message>
    <message>
        <source>Rotation axe Y</source>
        <translation>Rotación eje Y</translation>
    </message>
    <message>
        <source>Rotation axe Z</source>
        <translation>Rotación eje Z</translation>
    </message>
    <message>
        <source>Réinitialiser les rotations (0°)</source>
        <translation>Restablecer las rotaciones (0°)</translation>
    </message>
    <message>
        <source>Erreur de sauvegarde</source>
        <translation>Error al guardar</translation>
    </message>
    <message>
        <source>Zoom arrière (molette aussi)</source>
        <translation>Alejar (también con la rueda)</translation>
    </message>
    <message>
        <source>Zoom avant (molette aussi)</source>
        <translation>Acercar (también con la rueda)</translation>
    </message>
    <message>
        <source>Réinitialiser le zoom</source>
        <translation>Restablecer el zoom</translation>
    </message>
    <message>
        <source>Patch non configuré (interface = Aucune)</source>
        <translation>Patch no configurado (interfaz = Ninguna)</translation>
    </message>
    <message>
        <source>Langue changée</source>
        <translation>Idioma cambiado</translation>
    </message>
    <message>
        <source>La nouvelle langue sera appliquée aux fenêtres déjà ouvertes après un redémarrage de Torvaline.</source>
        <translation>El nuevo idioma se aplicará a las ventanas ya abiertas tras reiniciar Torvaline.</translation>
    </message>
    <message>
        <source>Quitter Torvaline</source>
        <translation>Salir de Torvaline</translation>
    </message>
    <message>
        <source>Voulez-vous vraiment quitter Torvaline ?</source>
        <translation>¿Seguro que quiere salir de Torvaline?</translation>
    </message>
    <message>
        <source>Oui</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>Non</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Aucune</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>Rouge</source>
        <translation>Rojo</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Naranja</translation>
    </message>
    <message>
        <source>Jaune</source>
        <translation>Amarillo</translation>
    </message>
    <message>
        <source>Vert</source>
        <translation>Verde</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cian</translation>
    </message>
    <message>
        <source>Bleu</source>
        <translation>Azul</translation>
    </message>
    <message>
        <source>Violet</source>
        <translation>Violeta</translation>
    </message>
    <message>
        <source>Rose</source>
        <translation>Rosa</translation>
    </message>
    <message>
        <source>Marron</source>
        <translation>Marrón</translation>
    </message>
    <message>
        <source>Personnalisée…</source>
        <translation>Personalizado…</translation>
    </message>
    <message>
        <source>Couleur:</source>
        <translation>Color:</translation>
    </message>
    <message>
        <source>Session coworking fermée</source>
        <translation>Sesión de coworking cerrada</translation>
    </message>
    <message>
        <source>Couleur personnalisée</source>
        <translation>Color personalizado</translation>
    </message>
    <message>
        <source>Rendu vidéo</source>
        <translation>Renderizado de vídeo</translation>
    </message>
    <message>
        <source>Accélération GPU (OpenGL)</source>
        <translation>Aceleración GPU (OpenGL)</translation>
    </message>
    <message>
        <source>Décharge la lecture vidéo sur la carte graphique (recommandé pour plusieurs vidéos simultanées et la 4K), géométrie de la surface comprise (warp, keystone, edge blending, forme, masque, vidéo sphérique). Une sortie reste en rendu logiciel si la cue a une rotation, si c&apos;est une cue Texte, si un effet vidéo est actif, ou si le moniteur de prévisualisation est ouvert. L&apos;aperçu de l&apos;inspecteur est toujours en rendu logiciel. Prend effet à la prochaine lecture.</source>
        <translation>Descarga la reproducción de vídeo en la tarjeta gráfica (recomendado para varios vídeos simultáneos y 4K), incluida la geometría de la superficie (warp, keystone, edge blending, forma, máscara, vídeo esférico). Una salida sigue en renderizado por software si la cue tiene una rotación, si es una cue Texto, si hay un efecto de vídeo activo o si el monitor de previsualización está abierto. La vista previa del inspector siempre usa renderizado por software. Se aplica en la siguiente reproducción.</translation>
    </message>
    <message>
        <source>accélération GPU désactivée</source>
        <translation>aceleración GPU desactivada</translation>
    </message>
    <message>
        <source>forcé par la variable TVX_RENDU_LOGICIEL=1</source>
        <translation>forzado por la variable TVX_RENDU_LOGICIEL=1</translation>
    </message>
    <message>
        <source>aperçu de l&apos;inspecteur</source>
        <translation>vista previa del inspector</translation>
    </message>
    <message>
        <source>moniteur de prévisualisation ouvert</source>
        <translation>monitor de previsualización abierto</translation>
    </message>
    <message>
        <source>rotation sur la cue</source>
        <translation>rotación en la cue</translation>
    </message>
    <message>
        <source>cue Texte</source>
        <translation>cue Texto</translation>
    </message>
    <message>
        <source>réglages de surface illisibles</source>
        <translation>ajustes de superficie ilegibles</translation>
    </message>
    <message>
        <source>effet vidéo actif</source>
        <translation>efecto de vídeo activo</translation>
    </message>
    <message>
        <source>OpenGL indisponible, détail dans le journal</source>
        <translation>OpenGL no disponible, detalles en el registro</translation>
    </message>
    <message>
        <source>OpenGL sur le processeur (sans carte graphique), rendu logiciel plus rapide</source>
        <translation>OpenGL en el procesador (sin tarjeta gráfica), el renderizado por software es más rápido</translation>
    </message>
    <message>
        <source>Dernière sortie vidéo : aucune depuis le démarrage</source>
        <translation>Última salida de vídeo: ninguna desde el inicio</translation>
    </message>
    <message>
        <source>Dernière sortie vidéo : rendu GPU</source>
        <translation>Última salida de vídeo: renderizado GPU</translation>
    </message>
    <message>
        <source>Dernière sortie vidéo : rendu logiciel</source>
        <translation>Última salida de vídeo: renderizado por software</translation>
    </message>
    <message>
        <source>Arc-en-ciel</source>
        <translation>Arcoíris</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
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
        <translation>Notas</translation>
    </message>
    <message>
        <source>Cible</source>
        <translation>Destino</translation>
    </message>
    <message>
        <source>  Next:</source>
        <translation>  Siguiente:</translation>
    </message>
    <message>
        <source>Un problème avec Torvaline ? Générez un fichier de diagnostic à joindre à votre message pour support@torvaline.org, ou consultez l&apos;aide en ligne.</source>
        <translation>¿Algún problema con Torvaline? Genere un archivo de diagnóstico para adjuntarlo a su mensaje a support@torvaline.org, o consulte la ayuda en línea.</translation>
    </message>
    <message>
        <source>Générer un fichier de diagnostic...</source>
        <translation>Generar un archivo de diagnóstico...</translation>
    </message>
    <message>
        <source>Aide en ligne</source>
        <translation>Ayuda en línea</translation>
    </message>
    <message>
        <source>Fichier créé</source>
        <translation>Archivo creado</translation>
    </message>
    <message>
        <source>Fichier créé sur le Bureau :
{name}

Envoyez-le en pièce jointe à support@torvaline.org en décrivant le problème rencontré.</source>
        <translation>Archivo creado en el Escritorio:
{name}

Envíelo como adjunto a support@torvaline.org describiendo el problema encontrado.</translation>
    </message>
    <message>
        <source>Host (IP) :</source>
        <translation>Host (IP):</translation>
    </message>
    <message>
        <source>Port :</source>
        <translation>Puerto:</translation>
    </message>
    <message>
        <source>(vide si pas d&apos;authentification)</source>
        <translation>(vacío si no hay autenticación)</translation>
    </message>
    <message>
        <source>Mot de passe :</source>
        <translation>Contraseña:</translation>
    </message>
    <message>
        <source>Interface réseau :</source>
        <translation>Interfaz de red:</translation>
    </message>
    <message>
        <source>Commande :</source>
        <translation>Comando:</translation>
    </message>
    <message>
        <source>Vidéoprojecteur :</source>
        <translation>Proyector:</translation>
    </message>
    <message>
        <source>(aucun)</source>
        <translation>(ninguno)</translation>
    </message>
    <message>
        <source>Aucun vidéoprojecteur assigné - la cue ne peut pas être lancée</source>
        <translation>Ningún proyector asignado - la cue no se puede lanzar</translation>
    </message>
    <message>
        <source>Automatique (défaut)</source>
        <translation>Automático (por defecto)</translation>
    </message>
    <message>
        <source>Allumer</source>
        <translation>Encender</translation>
    </message>
    <message>
        <source>Éteindre</source>
        <translation>Apagar</translation>
    </message>
    <message>
        <source>État alimentation</source>
        <translation>Estado de alimentación</translation>
    </message>
    <message>
        <source>Entrée RGB 1</source>
        <translation>Entrada RGB 1</translation>
    </message>
    <message>
        <source>Entrée RGB 2</source>
        <translation>Entrada RGB 2</translation>
    </message>
    <message>
        <source>Entrée Vidéo 1</source>
        <translation>Entrada Vídeo 1</translation>
    </message>
    <message>
        <source>Entrée Numérique 1</source>
        <translation>Entrada Digital 1</translation>
    </message>
    <message>
        <source>Entrée Numérique 2</source>
        <translation>Entrada Digital 2</translation>
    </message>
    <message>
        <source>Entrée Réseau</source>
        <translation>Entrada Red</translation>
    </message>
    <message>
        <source>Masque vidéo ON</source>
        <translation>Máscara de vídeo ON</translation>
    </message>
    <message>
        <source>Masque vidéo OFF</source>
        <translation>Máscara de vídeo OFF</translation>
    </message>
    <message>
        <source>Masque audio ON</source>
        <translation>Máscara de audio ON</translation>
    </message>
    <message>
        <source>Masque audio OFF</source>
        <translation>Máscara de audio OFF</translation>
    </message>
    <message>
        <source>Masque A/V ON</source>
        <translation>Máscara A/V ON</translation>
    </message>
    <message>
        <source>Masque A/V OFF</source>
        <translation>Máscara A/V OFF</translation>
    </message>
    <message>
        <source>Image figée ON</source>
        <translation>Imagen congelada ON</translation>
    </message>
    <message>
        <source>Image figée OFF</source>
        <translation>Imagen congelada OFF</translation>
    </message>
    <message>
        <source>Shutter fermé (image coupée)</source>
        <translation>Shutter cerrado (imagen cortada)</translation>
    </message>
    <message>
        <source>Shutter ouvert (image rétablie)</source>
        <translation>Shutter abierto (imagen restablecida)</translation>
    </message>
    <message>
        <source>Produit (facultatif)...</source>
        <translation>Producto (opcional)...</translation>
    </message>
    <message>
        <source>Produit :</source>
        <translation>Producto:</translation>
    </message>
    <message>
        <source>Action...</source>
        <translation>Acción...</translation>
    </message>
    <message>
        <source>Déclencher un playback (GO, par numéro utilisateur)</source>
        <translation>Lanzar un playback (GO, por número de usuario)</translation>
    </message>
    <message>
        <source>Arrêter un playback (par titanId)</source>
        <translation>Detener un playback (por titanId)</translation>
    </message>
    <message>
        <source>Arrêter tous les playbacks</source>
        <translation>Detener todos los playbacks</translation>
    </message>
    <message>
        <source>Méthode :</source>
        <translation>Método:</translation>
    </message>
    <message>
        <source>URL :</source>
        <translation>URL:</translation>
    </message>
    <message>
        <source>Ce n&apos;est pas une adresse réseau : rien ne sera ouvert.</source>
        <translation>No es una dirección de red: no se abrirá nada.</translation>
    </message>
    <message>
        <source>Une par ligne : Clé: Valeur
ex. Authorization: Bearer xxxxx</source>
        <translation>Una por línea: Clave: Valor
p. ej. Authorization: Bearer xxxxx</translation>
    </message>
    <message>
        <source>Afficher les valeurs secrètes</source>
        <translation>Mostrar valores secretos</translation>
    </message>
    <message>
        <source>Les en-têtes sont enregistrés en clair dans le fichier du spectacle.</source>
        <translation>Las cabeceras se guardan en claro en el archivo del espectáculo.</translation>
    </message>
    <message>
        <source>Headers :</source>
        <translation>Cabeceras:</translation>
    </message>
    <message>
        <source>Body :</source>
        <translation>Cuerpo:</translation>
    </message>
    <message>
        <source>Timeout :</source>
        <translation>Tiempo de espera:</translation>
    </message>
    <message>
        <source>Dernière réponse :</source>
        <translation>Última respuesta:</translation>
    </message>
    <message>
        <source>Cut vers Input 1</source>
        <translation>Cut a Input 1</translation>
    </message>
    <message>
        <source>Fade vers Input 1 (1s)</source>
        <translation>Fade a Input 1 (1s)</translation>
    </message>
    <message>
        <source>Changer un texte (titre)</source>
        <translation>Cambiar un texto (título)</translation>
    </message>
    <message>
        <source>Allumer (blanc, 100%)</source>
        <translation>Encender (blanco, 100%)</translation>
    </message>
    <message>
        <source>Couleur unie (rouge)</source>
        <translation>Color sólido (rojo)</translation>
    </message>
    <message>
        <source>Charger un preset (n°1)</source>
        <translation>Cargar un preset (n.º 1)</translation>
    </message>
    <message>
        <source>Appuyer sur un bouton (page/ligne/col)</source>
        <translation>Pulsar un botón (página/fila/col)</translation>
    </message>
    <message>
        <source>Maintenir enfoncé (down)</source>
        <translation>Mantener pulsado (down)</translation>
    </message>
    <message>
        <source>Relâcher (up)</source>
        <translation>Soltar (up)</translation>
    </message>
    <message>
        <source>Allumer une lampe</source>
        <translation>Encender una luz</translation>
    </message>
    <message>
        <source>Éteindre une lampe</source>
        <translation>Apagar una luz</translation>
    </message>
    <message>
        <source>Couleur (rouge, luminosité max)</source>
        <translation>Color (rojo, brillo máximo)</translation>
    </message>
    <message>
        <source>Activer une scène de groupe</source>
        <translation>Activar una escena de grupo</translation>
    </message>
    <message>
        <source>Allumer (relais 0)</source>
        <translation>Encender (relé 0)</translation>
    </message>
    <message>
        <source>Éteindre (relais 0)</source>
        <translation>Apagar (relé 0)</translation>
    </message>
    <message>
        <source>Allumer avec minuterie (30s)</source>
        <translation>Encender con temporizador (30s)</translation>
    </message>
    <message>
        <source>Allumer une entité (light.turn_on)</source>
        <translation>Encender una entidad (light.turn_on)</translation>
    </message>
    <message>
        <source>Éteindre une entité (light.turn_off)</source>
        <translation>Apagar una entidad (light.turn_off)</translation>
    </message>
    <message>
        <source>Déclencher une scène</source>
        <translation>Disparar una escena</translation>
    </message>
    <message>
        <source>Envoyer un message (webhook)</source>
        <translation>Enviar un mensaje (webhook)</translation>
    </message>
    <message>
        <source>Déclencher un workflow (webhook)</source>
        <translation>Disparar un workflow (webhook)</translation>
    </message>
    <message>
        <source>Envoyer une notification</source>
        <translation>Enviar una notificación</translation>
    </message>
    <message>
        <source>Envoyer avec titre et priorité haute</source>
        <translation>Enviar con título y prioridad alta</translation>
    </message>
    <message>
        <source>Envoyer une notification simple</source>
        <translation>Enviar una notificación simple</translation>
    </message>
    <message>
        <source>Envoyer avec titre et priorité</source>
        <translation>Enviar con título y prioridad</translation>
    </message>
    <message>
        <source>Serveur MCP (pilotage par IA)</source>
        <translation>Servidor MCP (control por IA)</translation>
    </message>
    <message>
        <source>Activer le serveur</source>
        <translation>Activar el servidor</translation>
    </message>
    <message>
        <source>Port d&apos;écoute:</source>
        <translation>Puerto de escucha:</translation>
    </message>
    <message>
        <source>Localhost (127.0.0.1)</source>
        <translation>Localhost (127.0.0.1)</translation>
    </message>
    <message>
        <source>Toutes les interfaces (0.0.0.0)</source>
        <translation>Todas las interfaces (0.0.0.0)</translation>
    </message>
    <message>
        <source>Copier</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Régénérer</source>
        <translation>Regenerar</translation>
    </message>
    <message>
        <source>Jeton d&apos;accès:</source>
        <translation>Token de acceso:</translation>
    </message>
    <message>
        <source>Ce jeton est requis (en-tête Authorization: Bearer ...) même en localhost. Le régénérer révoque immédiatement l&apos;accès de tout client déjà configuré avec l&apos;ancien jeton.</source>
        <translation>Este token es obligatorio (cabecera Authorization: Bearer ...) incluso en localhost. Regenerarlo revoca de inmediato el acceso de cualquier cliente ya configurado con el token anterior.</translation>
    </message>
    <message>
        <source>IA / MCP</source>
        <translation>IA / MCP</translation>
    </message>
    <message>
        <source>Session coworking</source>
        <translation>Sesión de coworking</translation>
    </message>
    <message>
        <source>Démarrer une session (cette machine = hôte)</source>
        <translation>Iniciar una sesión (esta máquina = anfitrión)</translation>
    </message>
    <message>
        <source>Nom de la session :</source>
        <translation>Nombre de la sesión:</translation>
    </message>
    <message>
        <source>Démarrer comme hôte</source>
        <translation>Iniciar como anfitrión</translation>
    </message>
    <message>
        <source>Rejoindre une session (cette machine = client)</source>
        <translation>Unirse a una sesión (esta máquina = cliente)</translation>
    </message>
    <message>
        <source>Sessions détectées sur le réseau :</source>
        <translation>Sesiones detectadas en la red:</translation>
    </message>
    <message>
        <source>Recherche… ou saisissez l&apos;IP manuellement.</source>
        <translation>Buscando… o introduzca la IP manualmente.</translation>
    </message>
    <message>
        <source>IP :</source>
        <translation>IP:</translation>
    </message>
    <message>
        <source>Rejoindre</source>
        <translation>Unirse</translation>
    </message>
    <message>
        <source>Une session coworking est déjà active.</source>
        <translation>Ya hay una sesión de coworking activa.</translation>
    </message>
    <message>
        <source>Fermer la session</source>
        <translation>Cerrar la sesión</translation>
    </message>
    <message>
        <source>Général</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Surfaces</source>
        <translation>Superficies</translation>
    </message>
    <message>
        <source>Vidéo</source>
        <translation>Vídeo</translation>
    </message>
    <message>
        <source>Sortant (Patch)</source>
        <translation>Saliente (Patch)</translation>
    </message>
    <message>
        <source>Entrant (Serveur)</source>
        <translation>Entrante (Servidor)</translation>
    </message>
    <message>
        <source>Démarrer automatiquement avec Torvaline</source>
        <translation>Iniciar automáticamente con Torvaline</translation>
    </message>
    <message>
        <source>Sinon, comme le coworking, le serveur reste éteint tant qu&apos;il n&apos;est pas réactivé manuellement ici à chaque session.</source>
        <translation>Si no, como el coworking, el servidor permanece apagado mientras no se reactive manualmente aquí en cada sesión.</translation>
    </message>
    <message>
        <source>Aide : exemples de configuration (Claude, Codex...)</source>
        <translation>Ayuda: ejemplos de configuración (Claude, Codex...)</translation>
    </message>
    <message>
        <source>Configuration client MCP</source>
        <translation>Configuración del cliente MCP</translation>
    </message>
    <message>
        <source>Exemples de configuration pour connecter un client MCP (IA) à cette session Torvaline. Remplacez l&apos;URL par l&apos;adresse réseau de cette machine si le client tourne sur un autre poste.</source>
        <translation>Ejemplos de configuración para conectar un cliente MCP (IA) a esta sesión de Torvaline. Sustituya la URL por la dirección de red de esta máquina si el cliente se ejecuta en otro equipo.</translation>
    </message>
    <message>
        <source>Pause / Resume</source>
        <translation>Pause / Resume</translation>
    </message>
    <message>
        <source>Pause générale</source>
        <translation>Pausa general</translation>
    </message>
    <message>
        <source>Tester la cue sélectionnée</source>
        <translation>Probar la cue seleccionada</translation>
    </message>
    <message>
        <source>Annuler la dernière action</source>
        <translation>Deshacer la última acción</translation>
    </message>
    <message>
        <source>Rétablir</source>
        <translation>Rehacer</translation>
    </message>
    <message>
        <source>Tout sélectionner</source>
        <translation>Seleccionar todo</translation>
    </message>
    <message>
        <source>Ajouter une cue</source>
        <translation>Añadir una cue</translation>
    </message>
    <message>
        <source>Afficher la Timeline</source>
        <translation>Mostrar la Timeline</translation>
    </message>
    <message>
        <source>Console de mixage</source>
        <translation>Consola de mezcla</translation>
    </message>
    <message>
        <source>Moniteur Preview</source>
        <translation>Monitor de previsualización</translation>
    </message>
    <message>
        <source>Raccourcis et aide</source>
        <translation>Atajos y ayuda</translation>
    </message>
    <message>
        <source>Affichage</source>
        <translation>Ver</translation>
    </message>
    <message>
        <source>Les raccourcis marchent dans toutes les fenêtres, sauf celle-ci. Une touche tapée dans un champ de saisie reste au champ. Cliquer &apos;MIDI Learn&apos; puis envoyer un message CC ou Note depuis votre contrôleur.</source>
        <translation>Los atajos funcionan en todas las ventanas, excepto en esta. Una tecla pulsada en un campo de texto se queda en el campo. Haga clic en &apos;MIDI Learn&apos; y envíe un mensaje CC o Note desde su controlador.</translation>
    </message>
    <message>
        <source>Clavier</source>
        <translation>Teclado</translation>
    </message>
    <message>
        <source>Effacer l&apos;assignation MIDI</source>
        <translation>Borrar la asignación MIDI</translation>
    </message>
    <message>
        <source>Raccourci utilisé deux fois, aucune des deux actions ne partira :</source>
        <translation>Atajo usado dos veces, ninguna de las dos acciones se ejecutará:</translation>
    </message>
    <message>
        <source>Envoyer un message depuis le contrôleur MIDI pour :</source>
        <translation>Envíe un mensaje desde el controlador MIDI para:</translation>
    </message>
    <message>
        <source>Assigné :</source>
        <translation>Asignado:</translation>
    </message>
    <message>
        <source>Dans la liste des cues</source>
        <translation>En la lista de cues</translation>
    </message>
    <message>
        <source>Coller</source>
        <translation>Pegar</translation>
    </message>
    <message>
        <source>Suppr</source>
        <translation>Supr</translation>
    </message>
    <message>
        <source>Déplier / replier tous les groupes</source>
        <translation>Desplegar / plegar todos los grupos</translation>
    </message>
    <message>
        <source>Dans la Timeline</source>
        <translation>En la Timeline</translation>
    </message>
    <message>
        <source>Cue voisine</source>
        <translation>Cue contigua</translation>
    </message>
    <message>
        <source>Déplacer la cue</source>
        <translation>Mover la cue</translation>
    </message>
    <message>
        <source>Maj</source>
        <translation>Mayús</translation>
    </message>
    <message>
        <source>Déplacer finement</source>
        <translation>Mover con precisión</translation>
    </message>
    <message>
        <source>Première / dernière cue</source>
        <translation>Primera / última cue</translation>
    </message>
    <message>
        <source>Début</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>Fin</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Tout afficher</source>
        <translation>Mostrar todo</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Acción</translation>
    </message>
    <message>
        <source>Modifier les raccourcis...</source>
        <translation>Modificar los atajos...</translation>
    </message>
    <message>
        <source>Diagnostic et support...</source>
        <translation>Diagnóstico y soporte...</translation>
    </message>
    <message>
        <source>Effacer</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Seuls les périphériques choisis ici pilotent le logiciel (raccourcis MIDI, console de mixage). Si aucun n&apos;est choisi, tous les périphériques branchés sont écoutés. Un périphérique rebranché, même sur une autre prise, est repris automatiquement.</source>
        <translation>Solo los dispositivos elegidos aquí controlan el programa (atajos MIDI, consola de mezcla). Si no se elige ninguno, se escuchan todos los dispositivos conectados. Un dispositivo que se vuelve a conectar, incluso en otro puerto, se recupera automáticamente.</translation>
    </message>
    <message>
        <source>Aucun périphérique MIDI d&apos;entrée n&apos;est ouvert.</source>
        <translation>No hay ningún dispositivo MIDI de entrada abierto.</translation>
    </message>
    <message>
        <source>Vérifier le branchement et les périphériques choisis dans l&apos;onglet MIDI.</source>
        <translation>Compruebe la conexión y los dispositivos elegidos en la pestaña MIDI.</translation>
    </message>
    <message>
        <source>Collaborateurs</source>
        <translation>Colaboradores</translation>
    </message>
    <message>
        <source>Clients connectés à la session. Ajustez le niveau d&apos;accès de chacun ; le changement est immédiat.</source>
        <translation>Clientes conectados a la sesión. Ajuste el nivel de acceso de cada uno; el cambio es inmediato.</translation>
    </message>
    <message>
        <source>Aucun client connecté.</source>
        <translation>Ningún cliente conectado.</translation>
    </message>
    <message>
        <source>Routing distant (hôte)</source>
        <translation>Routing remoto (anfitrión)</translation>
    </message>
    <message>
        <source>Sorties et surfaces vidéo de la machine hôte. Les modifications sont envoyées à l&apos;hôte et s&apos;appliquent pour tout le monde.</source>
        <translation>Salidas y superficies de vídeo de la máquina anfitriona. Los cambios se envían al anfitrión y se aplican para todos.</translation>
    </message>
    <message>
        <source>+ Sortie</source>
        <translation>+ Salida</translation>
    </message>
    <message>
        <source>Sortie sélectionnée</source>
        <translation>Salida seleccionada</translation>
    </message>
    <message>
        <source>+ Surface</source>
        <translation>+ Superficie</translation>
    </message>
    <message>
        <source>Surface sélectionnée</source>
        <translation>Superficie seleccionada</translation>
    </message>
    <message>
        <source>0 (4 coins)</source>
        <translation>0 (4 esquinas)</translation>
    </message>
    <message>
        <source>Mire (aide au réglage à distance)</source>
        <translation>Carta de ajuste (ayuda al ajuste remoto)</translation>
    </message>
    <message>
        <source>Sorties audio et patch de la machine hôte. Les modifications sont envoyées à l&apos;hôte et s&apos;appliquent pour tout le monde.</source>
        <translation>Salidas de audio y patch de la máquina anfitriona. Los cambios se envían al anfitrión y se aplican para todos.</translation>
    </message>
    <message>
        <source>Nom :</source>
        <translation>Nombre:</translation>
    </message>
    <message>
        <source>Interface hôte :</source>
        <translation>Interfaz del anfitrión:</translation>
    </message>
    <message>
        <source>Canaux :</source>
        <translation>Canales:</translation>
    </message>
    <message>
        <source>(Sortie par défaut du système hôte)</source>
        <translation>(Salida por defecto del sistema anfitrión)</translation>
    </message>
    <message>
        <source>Sortie Audio</source>
        <translation>Salida de audio</translation>
    </message>
    <message>
        <source>Patches OSC sortants et serveur entrant de la machine hôte. Les modifications sont envoyées à l&apos;hôte et s&apos;appliquent pour tout le monde.</source>
        <translation>Patches OSC salientes y servidor entrante de la máquina anfitriona. Los cambios se envían al anfitrión y se aplican para todos.</translation>
    </message>
    <message>
        <source>Port d&apos;écoute :</source>
        <translation>Puerto de escucha:</translation>
    </message>
    <message>
        <source>Interface (hôte) :</source>
        <translation>Interfaz (anfitrión):</translation>
    </message>
    <message>
        <source>Surface</source>
        <translation>Superficie</translation>
    </message>
    <message>
        <source>Sorties (écrans de l&apos;hôte)</source>
        <translation>Salidas (pantallas del anfitrión)</translation>
    </message>
    <message>
        <source>Écran hôte :</source>
        <translation>Pantalla del anfitrión:</translation>
    </message>
    <message>
        <source>Surfaces de projection</source>
        <translation>Superficies de proyección</translation>
    </message>
    <message>
        <source>Sortie :</source>
        <translation>Salida:</translation>
    </message>
    <message>
        <source>Warp de la surface sélectionnée</source>
        <translation>Warp de la superficie seleccionada</translation>
    </message>
    <message>
        <source>Cols:</source>
        <translation>Cols:</translation>
    </message>
    <message>
        <source>Lignes:</source>
        <translation>Filas:</translation>
    </message>
    <message>
        <source>Sorties audio</source>
        <translation>Salidas de audio</translation>
    </message>
    <message>
        <source>Patch (cocher pour router un canal patch vers une sortie audio de l&apos;hôte)</source>
        <translation>Patch (marcar para enrutar un canal del patch a una salida de audio del anfitrión)</translation>
    </message>
    <message>
        <source>(Aucune, non assigné)</source>
        <translation>(Ninguna, sin asignar)</translation>
    </message>
    <message>
        <source>Écran</source>
        <translation>Pantalla</translation>
    </message>
    <message>
        <source>Largeur de la sphère dans la surface de projection (100 % = pleine largeur)</source>
        <translation>Ancho de la esfera en la superficie de proyección (100 % = ancho completo)</translation>
    </message>
    <message>
        <source>Hauteur de la sphère dans la surface de projection (100 % = pleine hauteur)</source>
        <translation>Alto de la esfera en la superficie de proyección (100 % = alto completo)</translation>
    </message>
    <message>
        <source>Décalage horizontal de la sphère (0 = centrée)</source>
        <translation>Desplazamiento horizontal de la esfera (0 = centrada)</translation>
    </message>
    <message>
        <source>Décalage vertical de la sphère (0 = centrée)</source>
        <translation>Desplazamiento vertical de la esfera (0 = centrada)</translation>
    </message>
    <message>
        <source>Largeur :</source>
        <translation>Ancho:</translation>
    </message>
    <message>
        <source>Hauteur :</source>
        <translation>Alto:</translation>
    </message>
    <message>
        <source>Décalage X :</source>
        <translation>Desplazamiento X:</translation>
    </message>
    <message>
        <source>Décalage Y :</source>
        <translation>Desplazamiento Y:</translation>
    </message>
    <message>
        <source>Importer une conduite...</source>
        <translation>Importar un guion...</translation>
    </message>
    <message>
        <source>L&apos;import d&apos;une conduite n&apos;est pas disponible pendant une session de coworking. Fermez la session, importez, puis relancez-la.</source>
        <translation>La importación de un guion no está disponible durante una sesión de coworking. Cierre la sesión, importe y vuelva a iniciarla.</translation>
    </message>
    <message>
        <source>Ce fichier n&apos;est pas une conduite QLab 5 lisible.</source>
        <translation>Este archivo no es un guion de QLab 5 legible.</translation>
    </message>
    <message>
        <source>Médias introuvables :</source>
        <translation>Medios no encontrados:</translation>
    </message>
    <message>
        <source>Indiquer le dossier où ils se trouvent ?</source>
        <translation>¿Indicar la carpeta donde se encuentran?</translation>
    </message>
    <message>
        <source>Dossier des médias</source>
        <translation>Carpeta de medios</translation>
    </message>
    <message>
        <source>Rapport d&apos;import</source>
        <translation>Informe de importación</translation>
    </message>
    <message>
        <source>Importées :</source>
        <translation>Importadas:</translation>
    </message>
    <message>
        <source>Partielles :</source>
        <translation>Parciales:</translation>
    </message>
    <message>
        <source>Non importées :</source>
        <translation>No importadas:</translation>
    </message>
    <message>
        <source>Une cue sans équivalent est gardée désarmée, avec son numéro et son nom : la conduite garde sa numérotation.</source>
        <translation>Una cue sin equivalente se conserva desarmada, con su número y su nombre: el guion mantiene su numeración.</translation>
    </message>
    <message>
        <source>Détail</source>
        <translation>Detalle</translation>
    </message>
    <message>
        <source>Importée</source>
        <translation>Importada</translation>
    </message>
    <message>
        <source>Partielle</source>
        <translation>Parcial</translation>
    </message>
    <message>
        <source>Non importée</source>
        <translation>No importada</translation>
    </message>
    <message>
        <source>Média introuvable : {chemin}</source>
        <translation>Medio no encontrado: {chemin}</translation>
    </message>
    <message>
        <source>Surface de projection à choisir</source>
        <translation>Superficie de proyección por elegir</translation>
    </message>
    <message>
        <source>Fondu d&apos;entrée ou de sortie de QLab non repris</source>
        <translation>Fundido de entrada o de salida de QLab no recuperado</translation>
    </message>
    <message>
        <source>Destination réseau inconnue</source>
        <translation>Destino de red desconocido</translation>
    </message>
    <message>
        <source>Message OSC vide</source>
        <translation>Mensaje OSC vacío</translation>
    </message>
    <message>
        <source>Message MIDI repris de QLab (commande {commande}, canal {canal}, {octet1}, {octet2}) : vérifier le type et la sortie MIDI</source>
        <translation>Mensaje MIDI recuperado de QLab (comando {commande}, canal {canal}, {octet1}, {octet2}): compruebe el tipo y la salida MIDI</translation>
    </message>
    <message>
        <source>Message MIDI de QLab non pris en charge (type {type}, commande {commande})</source>
        <translation>Mensaje MIDI de QLab no compatible (tipo {type}, comando {commande})</translation>
    </message>
    <message>
        <source>Aucun niveau ni opacité à faire varier</source>
        <translation>Ningún nivel ni opacidad que variar</translation>
    </message>
    <message>
        <source>Cible introuvable</source>
        <translation>Destino no encontrado</translation>
    </message>
    <message>
        <source>Note de QLab reprise en séparateur</source>
        <translation>Nota de QLab convertida en separador</translation>
    </message>
    <message>
        <source>Cue QLab « {type} » sans équivalent dans Torvaline</source>
        <translation>Cue de QLab &quot;{type}&quot; sin equivalente en Torvaline</translation>
    </message>
    <message>
        <source>Groupe déplié : ses cues prennent sa place, un GO chacune</source>
        <translation>Grupo desplegado: sus cues ocupan su lugar, un GO para cada una</translation>
    </message>
    <message>
        <source>Mode de groupe QLab {mode} repris en lecture enchaînée : à vérifier</source>
        <translation>Modo de grupo QLab {mode} convertido en reproducción encadenada: compruébelo</translation>
    </message>
    <message>
        <source>Aucun hôte assigné - la cue ne peut pas être lancée</source>
        <translation>Ningún host asignado - la cue no se puede lanzar</translation>
    </message>
    <message>
        <source>Protocole :</source>
        <translation>Protocolo:</translation>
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
        <translation>Texto (UTF-8)</translation>
    </message>
    <message>
        <source>Hexadécimal</source>
        <translation>Hexadecimal</translation>
    </message>
    <message>
        <source>Format du message</source>
        <translation>Formato del mensaje</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>Message :</source>
        <translation>Mensaje:</translation>
    </message>
    <message>
        <source>Aucune (message seul)</source>
        <translation>Ninguno (solo el mensaje)</translation>
    </message>
    <message>
        <source>Fin de ligne ajoutée</source>
        <translation>Fin de línea añadido</translation>
    </message>
    <message>
        <source>Fin de ligne :</source>
        <translation>Fin de línea:</translation>
    </message>
    <message>
        <source>Délai de connexion</source>
        <translation>Tiempo de espera de conexión</translation>
    </message>
    <message>
        <source>Délai de connexion :</source>
        <translation>Tiempo de espera de conexión:</translation>
    </message>
    <message>
        <source>Dernier envoi :</source>
        <translation>Último envío:</translation>
    </message>
    <message>
        <source>Message refusé : plus de {max} octets</source>
        <translation>Mensaje rechazado: más de {max} bytes</translation>
    </message>
    <message>
        <source>Message refusé : hexadécimal invalide (chiffres 0-9 et A-F, par paires, espaces permis)</source>
        <translation>Mensaje rechazado: hexadecimal no válido (dígitos 0-9 y A-F, por pares, se permiten espacios)</translation>
    </message>
    <message>
        <source>Message refusé</source>
        <translation>Mensaje rechazado</translation>
    </message>
    <message>
        <source>Aucun serveur MQTT assigné - la cue ne peut pas être lancée</source>
        <translation>Ningún servidor MQTT asignado - la cue no se puede lanzar</translation>
    </message>
    <message>
        <source>Serveur MQTT</source>
        <translation>Servidor MQTT</translation>
    </message>
    <message>
        <source>Serveur MQTT :</source>
        <translation>Servidor MQTT:</translation>
    </message>
    <message>
        <source>Sujet</source>
        <translation>Tema</translation>
    </message>
    <message>
        <source>Sujet :</source>
        <translation>Tema:</translation>
    </message>
    <message>
        <source>0 : au plus une fois</source>
        <translation>0: como máximo una vez</translation>
    </message>
    <message>
        <source>1 : au moins une fois (accusé de réception)</source>
        <translation>1: al menos una vez (acuse de recibo)</translation>
    </message>
    <message>
        <source>Conserver sur le serveur (retain)</source>
        <translation>Conservar en el servidor (retain)</translation>
    </message>
    <message>
        <source>Sujet refusé : ni + ni # dans un sujet de publication</source>
        <translation>Tema rechazado: ni + ni # en un tema de publicación</translation>
    </message>
    <message>
        <source>Sujet refusé : caractère nul</source>
        <translation>Tema rechazado: carácter nulo</translation>
    </message>
    <message>
        <source>Sujet refusé : plus de {max} octets</source>
        <translation>Tema rechazado: más de {max} bytes</translation>
    </message>
    <message>
        <source>Serveurs MQTT (brokers). Une cue MQTT choisit l&apos;un d&apos;entre eux et publie un message sur un sujet. Identifiant et mot de passe restent sur ce poste.</source>
        <translation>Servidores MQTT (brokers). Una cue MQTT elige uno de ellos y publica un mensaje en un tema. El identificador y la contraseña permanecen en este equipo.</translation>
    </message>
    <message>
        <source>Modifications non enregistrées</source>
        <translation>Cambios sin guardar</translation>
    </message>
    <message>
        <source>Le projet contient des modifications non enregistrées. Les enregistrer avant de fermer ?</source>
        <translation>El proyecto tiene cambios sin guardar. ¿Guardarlos antes de cerrar?</translation>
    </message>
    <message>
        <source>Ne pas enregistrer</source>
        <translation>No guardar</translation>
    </message>
    <message>
        <source>Ce dossier existe déjà et n&apos;est pas vide : les fichiers de même nom y seront remplacés. Continuer ?</source>
        <translation>Esta carpeta ya existe y no está vacía: los archivos con el mismo nombre se reemplazarán. ¿Continuar?</translation>
    </message>
    <message>
        <source>Sortie « {output} » ({device}) perdue : son coupé jusqu&apos;à son retour</source>
        <translation>Salida &quot;{output}&quot; ({device}) perdida: sin sonido hasta que vuelva</translation>
    </message>
    <message>
        <source>Sortie ({device}) perdue : son coupé jusqu&apos;à son retour</source>
        <translation>Salida ({device}) perdida: sin sonido hasta que vuelva</translation>
    </message>
    <message>
        <source>Sortie « {output} » ({device}) : ouverture impossible</source>
        <translation>Salida &quot;{output}&quot; ({device}): no se puede abrir</translation>
    </message>
    <message>
        <source>Sortie ({device}) : ouverture impossible</source>
        <translation>Salida ({device}): no se puede abrir</translation>
    </message>
    <message>
        <source>Sortie « {output} » de retour</source>
        <translation>Salida &quot;{output}&quot; recuperada</translation>
    </message>
    <message>
        <source>Sortie ({device}) de retour</source>
        <translation>Salida ({device}) recuperada</translation>
    </message>
    <message>
        <source>Alerte des sorties audio</source>
        <translation>Alerta de salidas de audio</translation>
    </message>
    <message>
        <source>Le projet contient des modifications non enregistrées. Les enregistrer avant d&apos;ouvrir un autre projet ?</source>
        <translation>El proyecto tiene cambios sin guardar. ¿Guardarlos antes de abrir otro proyecto?</translation>
    </message>
    <message>
        <source>Le projet contient des modifications non enregistrées. Les enregistrer avant de créer un nouveau projet ?</source>
        <translation>El proyecto tiene cambios sin guardar. ¿Guardarlos antes de crear un proyecto nuevo?</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir « {fichier} » :
{raison}</source>
        <translation>No se puede abrir «{fichier}»:
{raison}</translation>
    </message>
    <message>
        <source>Impossible d&apos;enregistrer « {fichier} » :
{raison}</source>
        <translation>No se puede guardar «{fichier}»:
{raison}</translation>
    </message>
    <message>
        <source>Sauvegarde automatique de {nom} impossible : {erreur}</source>
        <translation>No se pudo guardar automáticamente {nom}: {erreur}</translation>
    </message>
    <message>
        <source>Lecture du fichier impossible : {erreur}</source>
        <translation>No se puede leer el archivo: {erreur}</translation>
    </message>
    <message>
        <source>Création d&apos;un fichier dans le dossier impossible : {erreur}</source>
        <translation>No se puede crear un archivo en la carpeta: {erreur}</translation>
    </message>
    <message>
        <source>Écriture du fichier impossible : {erreur}</source>
        <translation>No se puede escribir el archivo: {erreur}</translation>
    </message>
    <message>
        <source>Remplacement de l&apos;ancien fichier impossible : {erreur}</source>
        <translation>No se puede reemplazar el archivo anterior: {erreur}</translation>
    </message>
    <message>
        <source>Ce n&apos;est pas un fichier ordinaire</source>
        <translation>No es un archivo normal</translation>
    </message>
    <message>
        <source>Le fichier est trop grand</source>
        <translation>El archivo es demasiado grande</translation>
    </message>
    <message>
        <source>Le chemin contient un caractère nul</source>
        <translation>La ruta contiene un carácter nulo</translation>
    </message>
    <message>
        <source>Le fichier n&apos;est pas un document JSON valide</source>
        <translation>El archivo no es un documento JSON válido</translation>
    </message>
    <message>
        <source>Ce fichier n&apos;est pas un show Torvaline</source>
        <translation>Este archivo no es un show de Torvaline</translation>
    </message>
    <message>
        <source>Ce show ne contient aucune liste de cues</source>
        <translation>Este show no contiene ninguna lista de cues</translation>
    </message>
    <message>
        <source>Contenu du show illisible : {detail}</source>
        <translation>No se puede leer el contenido del show: {detail}</translation>
    </message>
    <message>
        <source>Un texte du show n&apos;est pas de l&apos;UTF-8 valide</source>
        <translation>Un texto del show no es UTF-8 válido</translation>
    </message>
    <message>
        <source>Le show ferait {taille} Mo, plus que les {max} Mo qu&apos;un show peut avoir pour se rouvrir : le fichier sur le disque n&apos;a pas été modifié</source>
        <translation>El espectáculo ocuparía {taille} MB, más que los {max} MB que puede ocupar para volver a abrirse: el archivo del disco no se ha modificado</translation>
    </message>
    <message>
        <source>Le show contient {nombre} valeurs, plus que les {max} qu&apos;un show peut contenir pour se rouvrir : le fichier sur le disque n&apos;a pas été modifié</source>
        <translation>El espectáculo contiene {nombre} valores, más que los {max} que puede contener para volver a abrirse: el archivo del disco no se ha modificado</translation>
    </message>
    <message>
        <source>Le show contient {nombre} cues, plus que les {max} qu&apos;un show peut contenir pour se rouvrir : le fichier sur le disque n&apos;a pas été modifié</source>
        <translation>El espectáculo contiene {nombre} cues, más que las {max} que puede contener para volver a abrirse: el archivo del disco no se ha modificado</translation>
    </message>
    <message>
        <source>fichier ou dossier introuvable</source>
        <translation>no existe el archivo o la carpeta</translation>
    </message>
    <message>
        <source>un élément du chemin n&apos;est pas un dossier</source>
        <translation>una parte de la ruta no es una carpeta</translation>
    </message>
    <message>
        <source>permission refusée</source>
        <translation>permiso denegado</translation>
    </message>
    <message>
        <source>c&apos;est un dossier</source>
        <translation>es una carpeta</translation>
    </message>
    <message>
        <source>plus de place sur le disque</source>
        <translation>no queda espacio en el disco</translation>
    </message>
    <message>
        <source>disque en lecture seule</source>
        <translation>disco de solo lectura</translation>
    </message>
    <message>
        <source>erreur d&apos;entrée-sortie du disque</source>
        <translation>error de entrada/salida del disco</translation>
    </message>
    <message>
        <source>fichier occupé par un autre programme</source>
        <translation>archivo en uso por otro programa</translation>
    </message>
    <message>
        <source>nom de fichier trop long</source>
        <translation>nombre de archivo demasiado largo</translation>
    </message>
    <message>
        <source>trop de liens symboliques dans le chemin</source>
        <translation>demasiados enlaces simbólicos en la ruta</translation>
    </message>
    <message>
        <source>trop de fichiers ouverts</source>
        <translation>demasiados archivos abiertos</translation>
    </message>
    <message>
        <source>mémoire insuffisante</source>
        <translation>memoria insuficiente</translation>
    </message>
    <message>
        <source>erreur du système n° {code}</source>
        <translation>error del sistema n.º {code}</translation>
    </message>
    <message>
        <source>Seul un projet qui a déjà un fichier est enregistré automatiquement ; pendant la lecture d&apos;une cue, l&apos;enregistrement attend la fin de la lecture.</source>
        <translation>Solo se guarda automáticamente un proyecto que ya tiene un archivo; mientras suena una cue, el guardado espera al final de la reproducción.</translation>
    </message>
    <message>
        <source>Le fichier ne contient ni mot de passe ni jeton, et seul votre compte peut le lire.</source>
        <translation>El archivo no contiene contraseñas ni tokens, y solo tu cuenta puede leerlo.</translation>
    </message>
    <message>
        <source>Les réglages n&apos;ont pas pu être enregistrés : {error}</source>
        <translation>No se pudieron guardar los ajustes: {error}</translation>
    </message>
    <message>
        <source>Ce fichier change l&apos;accès aux serveurs de cette machine :</source>
        <translation>Este archivo cambia el acceso a los servidores de esta máquina:</translation>
    </message>
    <message>
        <source>Importer sans changer les serveurs</source>
        <translation>Importar sin cambiar los servidores</translation>
    </message>
    <message>
        <source>Réglages importés.</source>
        <translation>Ajustes importados.</translation>
    </message>
    <message>
        <source>Valeurs ignorées (type ou plage incorrects) : {keys}</source>
        <translation>Valores ignorados (tipo o rango incorrecto): {keys}</translation>
    </message>
    <message>
        <source>Fader d&apos;executor avec fondu</source>
        <translation>Fader de executor con fundido</translation>
    </message>
    <message>
        <source>Executor</source>
        <translation>Executor</translation>
    </message>
    <message>
        <source>Durée fondu (s)</source>
        <translation>Duración del fundido (s)</translation>
    </message>
    <message>
        <source>Aller à (timecode ou secondes)</source>
        <translation>Ir a (timecode o segundos)</translation>
    </message>
    <message>
        <source>Timecode (HH:MM:SS:FF) ou secondes</source>
        <translation>Timecode (HH:MM:SS:FF) o segundos</translation>
    </message>
    <message>
        <source>Scène suivante (liste A)</source>
        <translation>Escena siguiente (lista A)</translation>
    </message>
    <message>
        <source>Préparer N° de scène (étape 1/2)</source>
        <translation>Preparar n.º de escena (paso 1/2)</translation>
    </message>
    <message>
        <source>Index de scène dans la Show</source>
        <translation>Índice de escena en el Show</translation>
    </message>
    <message>
        <source>Déclencher GO sur scène préparée (étape 2/2)</source>
        <translation>Disparar GO en la escena preparada (paso 2/2)</translation>
    </message>
    <message>
        <source>{adresse} (indisponible)</source>
        <translation>{adresse} (no disponible)</translation>
    </message>
    <message>
        <source>Afficher le jeton</source>
        <translation>Mostrar el token</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir la mire : {raison}</source>
        <translation>No se pudo abrir la carta de ajuste: {raison}</translation>
    </message>
    <message>
        <source>Fichier introuvable - la cue ne peut pas être lancée</source>
        <translation>Archivo no encontrado - la cue no se puede lanzar</translation>
    </message>
    <message>
        <source>Fichier illisible - la cue ne peut pas être lancée</source>
        <translation>Archivo ilegible - la cue no se puede lanzar</translation>
    </message>
    <message>
        <source>Format de fichier non pris en charge - la cue ne peut pas être lancée</source>
        <translation>Formato de archivo no compatible - la cue no se puede lanzar</translation>
    </message>
    <message>
        <source>Surface « {surface} » : écran {n} non connecté, image envoyée sur l&apos;écran {m}</source>
        <translation>Superficie «{surface}»: pantalla {n} no conectada, imagen enviada a la pantalla {m}</translation>
    </message>
    <message>
        <source>Impossible de lire la vidéo « {fichier} » : {raison}</source>
        <translation>No se puede reproducir el vídeo &quot;{fichier}&quot;: {raison}</translation>
    </message>
    <message>
        <source>Impossible de lire le flux « {adresse} » : {raison}</source>
        <translation>No se puede reproducir el stream &quot;{adresse}&quot;: {raison}</translation>
    </message>
    <message>
        <source>aucun fichier</source>
        <translation>ningún archivo</translation>
    </message>
    <message>
        <source>aucune fenêtre de sortie</source>
        <translation>ninguna ventana de salida</translation>
    </message>
    <message>
        <source>adresse de flux non réseau</source>
        <translation>la dirección del stream no es de red</translation>
    </message>
    <message>
        <source>une cue vidéo n&apos;ouvre que des fichiers locaux</source>
        <translation>una cue de vídeo solo abre archivos locales</translation>
    </message>
    <message>
        <source>média illisible</source>
        <translation>medio ilegible</translation>
    </message>
    <message>
        <source>Image introuvable : {fichier}</source>
        <translation>Imagen no encontrada: {fichier}</translation>
    </message>
    <message>
        <source>Image illisible (format inconnu ou fichier endommagé) : {fichier}</source>
        <translation>Imagen ilegible (formato desconocido o archivo dañado): {fichier}</translation>
    </message>
    <message>
        <source>Image refusée : {fichier} annonce {largeur} x {hauteur} pixels, au-delà de la limite de {limite} mégapixels</source>
        <translation>Imagen rechazada: {fichier} declara {largeur} x {hauteur} píxeles, por encima del límite de {limite} megapíxeles</translation>
    </message>
    <message>
        <source>Image refusée : {fichier} pèse {taille} Mo, trop pour les pixels qu&apos;il annonce</source>
        <translation>Imagen rechazada: {fichier} pesa {taille} MB, demasiado para los píxeles que anuncia</translation>
    </message>
    <message>
        <source>Image refusée : trop lourde pour les pixels qu&apos;elle annonce, ou de plus de {limite} mégapixels</source>
        <translation>Imagen rechazada: demasiado pesada para los píxeles que anuncia, o más de {limite} megapíxeles</translation>
    </message>
    <message>
        <source>Texte refusé : plus de {octets} octets ou de {lignes} lignes</source>
        <translation>Texto rechazado: más de {octets} bytes o {lignes} líneas</translation>
    </message>
    <message>
        <source>Lecture de l&apos;image interrompue : {fichier}</source>
        <translation>Lectura de la imagen interrumpida: {fichier}</translation>
    </message>
    <message>
        <source>ouverture impossible : {raison}</source>
        <translation>no se puede abrir: {raison}</translation>
    </message>
    <message>
        <source>le fichier n&apos;est pas une vidéo que le programme sait lire</source>
        <translation>el archivo no es un vídeo que el programa pueda leer</translation>
    </message>
    <message>
        <source>aucune réponse en {secondes} s</source>
        <translation>sin respuesta en {secondes} s</translation>
    </message>
    <message>
        <source>aucune image dans le flux</source>
        <translation>no hay imagen en el flujo</translation>
    </message>
    <message>
        <source>aucune piste image ni son</source>
        <translation>ninguna pista de imagen ni de sonido</translation>
    </message>
    <message>
        <source>FFmpeg n&apos;a pas de décodeur pour {codec}</source>
        <translation>FFmpeg no tiene decodificador para {codec}</translation>
    </message>
    <message>
        <source>décodeur {codec} inutilisable : {raison}</source>
        <translation>decodificador {codec} inutilizable: {raison}</translation>
    </message>
    <message>
        <source>aucune image reçue depuis {secondes} s</source>
        <translation>ninguna imagen recibida desde hace {secondes} s</translation>
    </message>
    <message>
        <source>lecture interrompue : {raison}</source>
        <translation>lectura interrumpida: {raison}</translation>
    </message>
    <message>
        <source>décodage impossible : {raison}</source>
        <translation>no se puede decodificar: {raison}</translation>
    </message>
    <message>
        <source>image {format} impossible à convertir</source>
        <translation>la imagen {format} no se puede convertir</translation>
    </message>
    <message>
        <source>erreur du décodeur : {raison}</source>
        <translation>error del decodificador: {raison}</translation>
    </message>
    <message>
        <source>erreur inconnue du décodeur</source>
        <translation>error desconocido del decodificador</translation>
    </message>
    <message>
        <source>adresse non prise en charge ({schema})</source>
        <translation>dirección no admitida ({schema})</translation>
    </message>
    <message>
        <source>Adresse d&apos;écoute :</source>
        <translation>Dirección de escucha:</translation>
    </message>
    <message>
        <source>Code de session :</source>
        <translation>Código de sesión:</translation>
    </message>
    <message>
        <source>Session hébergée : donnez ce code aux collaborateurs.</source>
        <translation>Sesión alojada: da este código a los colaboradores.</translation>
    </message>
    <message>
        <source>Nouveau code</source>
        <translation>Nuevo código</translation>
    </message>
    <message>
        <source>Les machines déjà admises gardent leur accès ; seules les prochaines connexions demandent le nouveau code.</source>
        <translation>Las máquinas ya admitidas conservan su acceso; solo las próximas conexiones piden el nuevo código.</translation>
    </message>
    <message>
        <source>Empreinte de cet hôte : {empreinte}</source>
        <translation>Huella de este anfitrión: {empreinte}</translation>
    </message>
    <message>
        <source>Connecté à {hote}</source>
        <translation>Conectado a {hote}</translation>
    </message>
    <message>
        <source>Empreinte de l&apos;hôte : {empreinte}</source>
        <translation>Huella del anfitrión: {empreinte}</translation>
    </message>
    <message>
        <source>Empreinte de l&apos;hôte : en attente de la connexion…</source>
        <translation>Huella del anfitrión: esperando la conexión…</translation>
    </message>
    <message>
        <source>Révoquer</source>
        <translation>Revocar</translation>
    </message>
    <message>
        <source>Retire l&apos;accès de cette machine et ferme ses connexions ; elle devra de nouveau saisir le code de session.</source>
        <translation>Retira el acceso de esta máquina y cierra sus conexiones; tendrá que volver a introducir el código de sesión.</translation>
    </message>
    <message>
        <source>Donne le contrôle complet du spectacle et des appareils de cette machine.</source>
        <translation>Da a esta máquina el control completo del espectáculo y de los aparatos.</translation>
    </message>
    <message>
        <source>Lecture seule : votre niveau d&apos;accès ne permet pas de modifier le routage de l&apos;hôte.</source>
        <translation>Solo lectura: su nivel de acceso no permite modificar el enrutamiento del anfitrión.</translation>
    </message>
    <message>
        <source>(inconnu : %1)</source>
        <translation>(desconocido: %1)</translation>
    </message>
    <message>
        <source>Supprimer la sortie « %1 » de la machine hôte ?</source>
        <translation>¿Eliminar la salida «%1» del equipo anfitrión?</translation>
    </message>
    <message>
        <source>Surfaces placées sur cette sortie : %1</source>
        <translation>Superficies colocadas en esta salida: %1</translation>
    </message>
    <message>
        <source>Supprimer la sortie</source>
        <translation>Eliminar salida</translation>
    </message>
    <message>
        <source>Supprimer la surface</source>
        <translation>Eliminar superficie</translation>
    </message>
    <message>
        <source>Supprimer la surface « %1 » de la machine hôte ?</source>
        <translation>¿Eliminar la superficie «%1» del equipo anfitrión?</translation>
    </message>
    <message>
        <source>Supprimer la sortie audio</source>
        <translation>Eliminar salida de audio</translation>
    </message>
    <message>
        <source>Supprimer la sortie audio « %1 » de la machine hôte ? Le patch ne l&apos;utilisera plus.</source>
        <translation>¿Eliminar la salida de audio «%1» del equipo anfitrión? El patch dejará de usarla.</translation>
    </message>
    <message>
        <source>Saisir une nouvelle valeur pour remplacer celle de l&apos;hôte. Elle est envoyée chiffrée à l&apos;hôte et n&apos;est pas conservée sur cette machine. Laissé vide, la valeur de l&apos;hôte est conservée. Elle ne s&apos;efface que sur la machine hôte.</source>
        <translation>Escriba un nuevo valor para sustituir el del anfitrión. Se envía cifrado al anfitrión y no se guarda en este equipo. Si se deja vacío, se conserva el valor del anfitrión. Solo se puede borrar en el equipo anfitrión.</translation>
    </message>
    <message>
        <source>Port invalide : un nombre entier de 1 à 65535. Rien n&apos;a été envoyé.</source>
        <translation>Puerto no válido: un número entero de 1 a 65535. No se ha enviado nada.</translation>
    </message>
    <message>
        <source>Autoriser l&apos;assistant à piloter la lecture (GO, stop, pause)</source>
        <translation>Permitir que el asistente controle la reproducción (GO, stop, pausa)</translation>
    </message>
    <message>
        <source>Sans cette case, l&apos;assistant peut lire et modifier la conduite mais ne peut rien lancer ni arrêter sur scène.</source>
        <translation>Sin esta casilla, el asistente puede leer y modificar el guion, pero no puede lanzar ni detener nada en escena.</translation>
    </message>
    <message>
        <source>Assistant : {outil} {cue}</source>
        <translation>Asistente: {outil} {cue}</translation>
    </message>
    <message>
        <source>Média trouvé sous un nom qui ne diffère que par la casse : {chemin}</source>
        <translation>Medio encontrado con un nombre que solo difiere en mayúsculas y minúsculas: {chemin}</translation>
    </message>
    <message>
        <source>Nombre de lectures QLab {nombre} ramené à {limite}</source>
        <translation>Número de reproducciones de QLab {nombre} reducido a {limite}</translation>
    </message>
    <message>
        <source>⏳</source>
        <translation>⏳</translation>
    </message>
    <message>
        <source>Aperçu seul (rien sur les écrans)</source>
        <translation>Solo vista previa (nada en las pantallas)</translation>
    </message>
    <message>
        <source>Les cues lancées ensuite ne s&apos;affichent que dans ce moniteur, pas sur les écrans (répétition)</source>
        <translation>Los cues lanzados a partir de ahora solo se ven en este monitor, no en las pantallas (ensayo)</translation>
    </message>
    <message>
        <source>⚠ Surface de taille nulle</source>
        <translation>⚠ Superficie de tamaño cero</translation>
    </message>
    <message>
        <source>⚠ Fenêtres impossibles à composer : {n}</source>
        <translation>⚠ Ventanas que no se pudieron componer: {n}</translation>
    </message>
    <message>
        <source>⚠ Source absente des réglages</source>
        <translation>⚠ La fuente ya no está en los ajustes</translation>
    </message>
    <message>
        <source>Valeur MIDI de QLab {valeur} ramenée à {limite}</source>
        <translation>Valor MIDI de QLab {valeur} ajustado a {limite}</translation>
    </message>
    <message>
        <source>... et {n} autres</source>
        <translation>... y {n} más</translation>
    </message>
    <message>
        <source>Torvaline peut envoyer une fois par jour des statistiques d&apos;usage anonymes : version, système, langue et familles de fonctions utilisées, sans nom ni contenu de spectacle. Les autoriser ?</source>
        <translation>Torvaline puede enviar una vez al día estadísticas de uso anónimas: versión, sistema, idioma y familias de funciones utilizadas, sin nombre ni contenido del espectáculo. ¿Permitirlas?</translation>
    </message>
    <message>
        <source>Voir le contenu</source>
        <translation>Ver el contenido</translation>
    </message>
    <message>
        <source>Contenu des statistiques d&apos;usage</source>
        <translation>Contenido de las estadísticas de uso</translation>
    </message>
    <message>
        <source>Modification refusée : liaison avec l&apos;hôte coupée</source>
        <translation>Modificación rechazada: se perdió la conexión con el anfitrión</translation>
    </message>
    <message>
        <source>Commande refusée : liaison avec l&apos;hôte coupée</source>
        <translation>Orden rechazada: se perdió la conexión con el anfitrión</translation>
    </message>
    <message>
        <source>Modification refusée : accès {niveau}</source>
        <translation>Modificación rechazada: acceso {niveau}</translation>
    </message>
    <message>
        <source>Commande refusée : accès {niveau}</source>
        <translation>Orden rechazada: acceso {niveau}</translation>
    </message>
    <message>
        <source>Ajout refusé : des groupes seraient imbriqués sur plus de {max} niveaux</source>
        <translation>No añadido: los grupos quedarían anidados en más de {max} niveles</translation>
    </message>
    <message>
        <source>Ajout refusé : le show passerait les {max} cues qu&apos;il peut contenir</source>
        <translation>No añadido: el espectáculo superaría los {max} cues que puede contener</translation>
    </message>
    <message>
        <source>Plafond de {limite} cues du show atteint : cette cue et toutes les suivantes ne sont pas reprises</source>
        <translation>Se alcanzó el límite de {limite} cues del espectáculo: esta cue y todas las siguientes no se importan</translation>
    </message>
    <message>
        <source>Groupes imbriqués sur plus de {limite} niveaux : les cues de ce groupe ne sont pas reprises</source>
        <translation>Grupos anidados en más de {limite} niveles: las cues de este grupo no se importan</translation>
    </message>
    <message>
        <source>Nom de plus de {limite} caractères, coupé</source>
        <translation>Nombre de más de {limite} caracteres, recortado</translation>
    </message>
    <message>
        <source>Numéro de plus de {limite} caractères, coupé</source>
        <translation>Número de más de {limite} caracteres, recortado</translation>
    </message>
    <message>
        <source>Notes de plus de {limite} caractères, coupées</source>
        <translation>Notas de más de {limite} caracteres, recortadas</translation>
    </message>
    <message>
        <source>Géométrie vidéo de QLab non reprise : {champs}</source>
        <translation>Geometría de vídeo de QLab no trasladada: {champs}</translation>
    </message>
    <message>
        <source>Les cues qu&apos;elle contient ne sont pas reprises</source>
        <translation>Las cues que contiene no se importan</translation>
    </message>
    <message>
        <source>Erreur inconnue.</source>
        <translation>Error desconocido.</translation>
    </message>
    <message>
        <source>La conduite n&apos;a pas pu être convertie.</source>
        <translation>No se pudo convertir el guion.</translation>
    </message>
    <message>
        <source>« {name} » ({machine}, adresse {address}) souhaite rejoindre la session.
Quel niveau d&apos;accès lui accorder ?</source>
        <translation>&quot;{name}&quot; ({machine}, dirección {address}) quiere unirse a la sesión.
¿Qué nivel de acceso se le concede?</translation>
    </message>
    <message>
        <source>Machines appairées avec cet hôte, connectées ou non. Ajustez le niveau d&apos;accès de chacune ; le changement est immédiat.</source>
        <translation>Equipos emparejados con este anfitrión, conectados o no. Ajuste el nivel de acceso de cada uno; el cambio es inmediato.</translation>
    </message>
    <message>
        <source>Aucune machine appairée.</source>
        <translation>Ningún equipo emparejado.</translation>
    </message>
    <message>
        <source>Connectée</source>
        <translation>Conectado</translation>
    </message>
    <message>
        <source>Hors ligne, dernier contact le {date}</source>
        <translation>Desconectado, último contacto el {date}</translation>
    </message>
    <message>
        <source>Hors ligne, dernier contact inconnu</source>
        <translation>Desconectado, último contacto desconocido</translation>
    </message>
    <message>
        <source>Coworking : l&apos;hôte refuse pour l&apos;instant les appairages depuis cette adresse (trop de codes faux) ; nouvel essai automatique</source>
        <translation>Coworking: el anfitrión rechaza por ahora los emparejamientos desde esta dirección (demasiados códigos erróneos); nuevo intento automático</translation>
    </message>
    <message>
        <source>Cocher cette case donne votre accord à l&apos;envoi ; la décocher le retire.</source>
        <translation>Marcar esta casilla da su consentimiento al envío; desmarcarla lo retira.</translation>
    </message>
    <message>
        <source>Comportement Stop All</source>
        <translation>Comportamiento de Stop All</translation>
    </message>
    <message>
        <source>Afficher / Masquer l&apos;inspector</source>
        <translation>Mostrar / Ocultar el inspector</translation>
    </message>
    <message>
        <source>Le système n&apos;a pas pu ouvrir le dossier des journaux. Il se trouve ici :</source>
        <translation>El sistema no pudo abrir la carpeta de registros. Se encuentra aquí:</translation>
    </message>
    <message>
        <source>Fichier créé sur le Bureau :
{name}

Envoyez-le en pièce jointe à {adresse} en décrivant le problème rencontré.</source>
        <translation>Archivo creado en el Escritorio:
{name}

Envíelo como adjunto a {adresse} describiendo el problema encontrado.</translation>
    </message>
    <message>
        <source>Fichier créé sur le Bureau :
{name}

Joignez-le à votre demande d&apos;aide en décrivant le problème rencontré.</source>
        <translation>Archivo creado en el Escritorio:
{name}

Adjúntelo a su solicitud de ayuda describiendo el problema encontrado.</translation>
    </message>
    <message>
        <source>Cue {type}</source>
        <translation>Cue {type}</translation>
    </message>
    <message>
        <source>Flux</source>
        <translation>Flujo</translation>
    </message>
    <message>
        <source>Fondu</source>
        <translation>Fundido</translation>
    </message>
    <message>
        <source>Attente</source>
        <translation>Espera</translation>
    </message>
    <message>
        <source>Aller à</source>
        <translation>Ir a</translation>
    </message>
    <message>
        <source>Séparateur</source>
        <translation>Separador</translation>
    </message>
    <message>
        <source>Enregistré : {chemin}</source>
        <translation>Guardado: {chemin}</translation>
    </message>
    <message>
        <source>Coworking : {action} indisponible en mode client</source>
        <translation>Coworking: {action} no disponible en modo cliente</translation>
    </message>
    <message>
        <source>nouveau projet</source>
        <translation>nuevo proyecto</translation>
    </message>
    <message>
        <source>ouvrir un projet</source>
        <translation>abrir un proyecto</translation>
    </message>
    <message>
        <source>importer des sous-titres</source>
        <translation>importar subtítulos</translation>
    </message>
    <message>
        <source>annuler</source>
        <translation>deshacer</translation>
    </message>
    <message>
        <source>rétablir</source>
        <translation>rehacer</translation>
    </message>
    <message>
        <source>Serveur MCP : {erreur}</source>
        <translation>Servidor MCP: {erreur}</translation>
    </message>
    <message>
        <source>Serveur MCP : en écoute sur {adresse}</source>
        <translation>Servidor MCP: escuchando en {adresse}</translation>
    </message>
    <message>
        <source>Création :</source>
        <translation>Creando:</translation>
    </message>
    <message>
        <source>Bundle créé :</source>
        <translation>Paquete creado:</translation>
    </message>
    <message>
        <source>Bouge un contrôleur MIDI pour {canal}...</source>
        <translation>Mueve un controlador MIDI para {canal}...</translation>
    </message>
    <message>
        <source>CC{numero} assigné ✓</source>
        <translation>CC{numero} asignado ✓</translation>
    </message>
    <message>
        <source>données illisibles : fichier endommagé ou format inconnu</source>
        <translation>datos ilegibles: archivo dañado o formato desconocido</translation>
    </message>
    <message>
        <source>fin du fichier atteinte trop tôt</source>
        <translation>fin de archivo alcanzado demasiado pronto</translation>
    </message>
    <message>
        <source>aucun décodeur pour ce format</source>
        <translation>ningún decodificador para este formato</translation>
    </message>
    <message>
        <source>format de fichier inconnu</source>
        <translation>formato de archivo desconocido</translation>
    </message>
    <message>
        <source>type d&apos;adresse non pris en charge</source>
        <translation>tipo de dirección no compatible</translation>
    </message>
    <message>
        <source>flux introuvable</source>
        <translation>flujo no encontrado</translation>
    </message>
    <message>
        <source>accès refusé par le serveur (401)</source>
        <translation>acceso denegado por el servidor (401)</translation>
    </message>
    <message>
        <source>accès refusé par le serveur (403)</source>
        <translation>acceso denegado por el servidor (403)</translation>
    </message>
    <message>
        <source>introuvable sur le serveur (404)</source>
        <translation>no encontrado en el servidor (404)</translation>
    </message>
    <message>
        <source>erreur inconnue</source>
        <translation>error desconocido</translation>
    </message>
    <message>
        <source>connexion refusée</source>
        <translation>conexión rechazada</translation>
    </message>
    <message>
        <source>délai de connexion dépassé</source>
        <translation>tiempo de conexión agotado</translation>
    </message>
    <message>
        <source>connexion coupée par l&apos;autre machine</source>
        <translation>conexión cortada por la otra máquina</translation>
    </message>
    <message>
        <source>réseau inaccessible</source>
        <translation>red inaccesible</translation>
    </message>
    <message>
        <source>machine inaccessible</source>
        <translation>máquina inaccesible</translation>
    </message>
    <message>
        <source>Dossier</source>
        <translation>Carpeta</translation>
    </message>
    <message>
        <source>Lecteur</source>
        <translation>Unidad</translation>
    </message>
    <message>
        <source>Raccourci</source>
        <translation>Acceso directo</translation>
    </message>
    <message>
        <source>Inconnu</source>
        <translation>Desconocido</translation>
    </message>
    <message>
        <source>{largeur} x {hauteur} pixels, au-delà de la limite de {limite} mégapixels</source>
        <translation>{largeur} x {hauteur} píxeles, por encima del límite de {limite} megapíxeles</translation>
    </message>
    <message>
        <source>La vidéo « {fichier} » n&apos;a aucune image : seul son son est joué</source>
        <translation>El vídeo &quot;{fichier}&quot; no tiene imagen: solo se reproduce su sonido</translation>
    </message>
    <message>
        <source>Coworking HÔTE : en écoute sur {adresse}:{port}</source>
        <translation>Coworking ANFITRIÓN: escuchando en {adresse}:{port}</translation>
    </message>
    <message>
        <source>Serveur coworking arrêté : {raison}</source>
        <translation>Servidor coworking detenido: {raison}</translation>
    </message>
    <message>
        <source>Impossible d&apos;héberger la session sur le port {port} : {raison}</source>
        <translation>No se puede alojar la sesión en el puerto {port}: {raison}</translation>
    </message>
    <message>
        <source>En écoute sur le port {port}</source>
        <translation>Escuchando en el puerto {port}</translation>
    </message>
    <message>
        <source>Ouverture du port {port}…</source>
        <translation>Abriendo el puerto {port}…</translation>
    </message>
    <message>
        <source>Réessayer sur ce port</source>
        <translation>Reintentar en este puerto</translation>
    </message>
    <message>
        <source>Coworking : la demande de {nom} n&apos;attend plus de réponse</source>
        <translation>Coworking: la solicitud de {nom} ya no espera respuesta</translation>
    </message>
    <message>
        <source>Coworking : %1 reconnecté (%2)</source>
        <translation>Coworking: %1 reconectado (%2)</translation>
    </message>
    <message>
        <source>Coworking : réponse pour %1 arrivée trop tard, ignorée</source>
        <translation>Coworking: la respuesta para %1 llegó demasiado tarde y se ignoró</translation>
    </message>
    <message>
        <source>Coworking : %1 admis (%2)</source>
        <translation>Coworking: %1 admitido (%2)</translation>
    </message>
    <message>
        <source>Coworking : %1 refusé</source>
        <translation>Coworking: %1 rechazado</translation>
    </message>
    <message>
        <source>Coworking : %1 connecté (%2)</source>
        <translation>Coworking: %1 conectado (%2)</translation>
    </message>
    <message>
        <source>Coworking : %1 déconnecté</source>
        <translation>Coworking: %1 desconectado</translation>
    </message>
    <message>
        <source>Coworking : accès de %1 révoqué</source>
        <translation>Coworking: acceso de %1 revocado</translation>
    </message>
    <message>
        <source>Coworking : identité de l&apos;hôte indisponible (%1)</source>
        <translation>Coworking: la identidad del anfitrión no está disponible (%1)</translation>
    </message>
    <message>
        <source>Coworking : %1</source>
        <translation>Coworking: %1</translation>
    </message>
    <message>
        <source>Coworking : action &apos;%1&apos; refusée pour %2 (permission)</source>
        <translation>Coworking: acción &apos;%1&apos; rechazada para %2 (permiso)</translation>
    </message>
    <message>
        <source>Coworking CLIENT : connecté à %1:%2</source>
        <translation>Coworking CLIENTE: conectado a %1:%2</translation>
    </message>
    <message>
        <source>Coworking : arrêté</source>
        <translation>Coworking: detenido</translation>
    </message>
    <message>
        <source>Coworking : déconnecté (%1)</source>
        <translation>Coworking: desconectado (%1)</translation>
    </message>
    <message>
        <source>Coworking : hôte vérifié, empreinte %1</source>
        <translation>Coworking: anfitrión verificado, huella %1</translation>
    </message>
    <message>
        <source>Coworking : l&apos;hôte %1 n&apos;a pas prouvé le code de session, connexion abandonnée</source>
        <translation>Coworking: el anfitrión %1 no demostró el código de sesión, conexión abandonada</translation>
    </message>
    <message>
        <source>Coworking : hôte inconnu (%1), saisissez le code de session</source>
        <translation>Coworking: anfitrión desconocido (%1), introduzca el código de sesión</translation>
    </message>
    <message>
        <source>Coworking : accès %1</source>
        <translation>Coworking: acceso %1</translation>
    </message>
    <message>
        <source>Coworking : action &apos;%1&apos; refusée pour %2 (%3)</source>
        <translation>Coworking: acción &apos;%1&apos; rechazada para %2 (%3)</translation>
    </message>
    <message>
        <source>Coworking : routing mis à jour (%1)</source>
        <translation>Coworking: enrutamiento actualizado (%1)</translation>
    </message>
    <message>
        <source>Coworking : réglages non enregistrés (%1)</source>
        <translation>Coworking: ajustes no guardados (%1)</translation>
    </message>
    <message>
        <source>Coworking : mire impossible sur &apos;%1&apos;</source>
        <translation>Coworking: imposible mostrar la carta de ajuste en &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Coworking : mire lancée sur &apos;%1&apos; (demande distante)</source>
        <translation>Coworking: carta de ajuste iniciada en &apos;%1&apos; (petición remota)</translation>
    </message>
    <message>
        <source>Coworking : mire arrêtée sur &apos;%1&apos; (demande distante)</source>
        <translation>Coworking: carta de ajuste detenida en &apos;%1&apos; (petición remota)</translation>
    </message>
    <message>
        <source>Coworking : demande d&apos;asset refusée (fichier hors projet)</source>
        <translation>Coworking: petición de recurso rechazada (archivo fuera del proyecto)</translation>
    </message>
    <message>
        <source>Client coworking arrêté : %1</source>
        <translation>Cliente de coworking detenido: %1</translation>
    </message>
    <message>
        <source>L&apos;hôte a refusé la modification (%1) ; ses valeurs sont rétablies dans la fenêtre.</source>
        <translation>El anfitrión rechazó el cambio (%1); la ventana vuelve a mostrar sus valores.</translation>
    </message>
    <message>
        <source>Indisponible avec l&apos;accès {niveau}</source>
        <translation>No disponible con el acceso {niveau}</translation>
    </message>
    <message>
        <source>  +{n} de plus…</source>
        <translation>  +{n} más…</translation>
    </message>
    <message>
        <source>  + Cue :  </source>
        <translation>  + Cue:  </translation>
    </message>
    <message>
        <source>Manuel (host / adresse directe)</source>
        <translation>Manual (host / dirección directa)</translation>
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
        <translation>Dirección:</translation>
    </message>
    <message>
        <source>Position X/Y :</source>
        <translation>Posición X/Y:</translation>
    </message>
    <message>
        <source>Rotation X/Y/Z :</source>
        <translation>Rotación X/Y/Z:</translation>
    </message>
    <message>
        <source>QoS :</source>
        <translation>QoS:</translation>
    </message>
    <message>
        <source>Scale W×H:</source>
        <translation>Escala W×H:</translation>
    </message>
    <message>
        <source>Canal {n} :</source>
        <translation>Canal {n}:</translation>
    </message>
    <message>
        <source>Ch {n}  (ex: Face L, Retour, Sub...)</source>
        <translation>Ch {n}  (ej.: Frontal L, Retorno, Sub...)</translation>
    </message>
    <message>
        <source>Sortie {n} :</source>
        <translation>Salida {n}:</translation>
    </message>
    <message>
        <source>OK - Message test envoyé → {adresse}</source>
        <translation>OK - Mensaje de prueba enviado → {adresse}</translation>
    </message>
    <message>
        <source>Ouvrir projet</source>
        <translation>Abrir proyecto</translation>
    </message>
    <message>
        <source>Emplacement du bundle</source>
        <translation>Ubicación del paquete</translation>
    </message>
    <message>
        <source>Aucune vidéo</source>
        <translation>Sin vídeo</translation>
    </message>
    <message>
        <source>{nom} (copie)</source>
        <translation>{nom} (copia)</translation>
    </message>
    <message>
        <source>Médias</source>
        <translation>Medios</translation>
    </message>
    <message>
        <source>Sortie LR</source>
        <translation>Salida LR</translation>
    </message>
    <message>
        <source>Écran par défaut</source>
        <translation>Pantalla predeterminada</translation>
    </message>
    <message>
        <source>Surface principale</source>
        <translation>Superficie principal</translation>
    </message>
    <message>
        <source>Stop Preview</source>
        <translation>Detener vista previa</translation>
    </message>
    <message>
        <source>Reset points</source>
        <translation>Restablecer puntos</translation>
    </message>
    <message>
        <source>Lier Ch {i} et Ch {n}</source>
        <translation>Vincular Ch {i} y Ch {n}</translation>
    </message>
    <message>
        <source>Le fichier n&apos;est pas un document JSON valide : ligne {ligne}, colonne {colonne} ({raison})</source>
        <translation>El archivo no es un documento JSON válido: línea {ligne}, columna {colonne} ({raison})</translation>
    </message>
    <message>
        <source>texte en trop après la valeur</source>
        <translation>texto de más tras el valor</translation>
    </message>
    <message>
        <source>valeur inconnue</source>
        <translation>valor desconocido</translation>
    </message>
    <message>
        <source>valeur attendue, fin du texte</source>
        <translation>se esperaba un valor, fin del texto</translation>
    </message>
    <message>
        <source>valeur attendue</source>
        <translation>se esperaba un valor</translation>
    </message>
    <message>
        <source>imbrication trop profonde</source>
        <translation>anidamiento demasiado profundo</translation>
    </message>
    <message>
        <source>clé attendue</source>
        <translation>se esperaba una clave</translation>
    </message>
    <message>
        <source>« : » attendu</source>
        <translation>se esperaba «:»</translation>
    </message>
    <message>
        <source>« , » ou « } » attendu</source>
        <translation>se esperaba «,» o «}»</translation>
    </message>
    <message>
        <source>« , » ou « ] » attendu</source>
        <translation>se esperaba «,» o «]»</translation>
    </message>
    <message>
        <source>échappement \u incomplet</source>
        <translation>escape \u incompleto</translation>
    </message>
    <message>
        <source>échappement \u invalide</source>
        <translation>escape \u no válido</translation>
    </message>
    <message>
        <source>texte UTF-8 invalide</source>
        <translation>texto UTF-8 no válido</translation>
    </message>
    <message>
        <source>texte non terminé</source>
        <translation>texto sin terminar</translation>
    </message>
    <message>
        <source>caractère de contrôle dans un texte</source>
        <translation>carácter de control en un texto</translation>
    </message>
    <message>
        <source>demi-caractère UTF-16 isolé</source>
        <translation>suplente UTF-16 aislado</translation>
    </message>
    <message>
        <source>échappement inconnu</source>
        <translation>escape desconocido</translation>
    </message>
    <message>
        <source>nombre invalide</source>
        <translation>número no válido</translation>
    </message>
    <message>
        <source>nombre trop grand</source>
        <translation>número demasiado grande</translation>
    </message>
    <message>
        <source>{nombre} textes de ce show dépassaient leur longueur maximale et ont été coupés à l&apos;ouverture. Le show les gardera coupés quand il sera enregistré :</source>
        <translation>{nombre} textos de este espectáculo superaban su longitud máxima y se cortaron al abrirlo. El espectáculo los guardará cortados al guardarse:</translation>
    </message>
    <message>
        <source>{cue} : « {champ} » coupé à {limite} octets</source>
        <translation>{cue}: «{champ}» cortado a {limite} bytes</translation>
    </message>
    <message>
        <source>{cue} : « {champ} » coupé à {limite} éléments</source>
        <translation>{cue}: «{champ}» cortado a {limite} elementos</translation>
    </message>
    <message>
        <source>{cue} : « {champ} » coupé à {limite} caractères</source>
        <translation>{cue}: «{champ}» cortado a {limite} caracteres</translation>
    </message>
    <message>
        <source>Textes coupés</source>
        <translation>Textos cortados</translation>
    </message>
    <message>
        <source>Adresse OSC de plus de {limite} caractères, coupée</source>
        <translation>Dirección OSC de más de {limite} caracteres, cortada</translation>
    </message>
    <message>
        <source>Message OSC coupé à {nombre} arguments de {limite} caractères au plus</source>
        <translation>Mensaje OSC cortado a {nombre} argumentos de {limite} caracteres como máximo</translation>
    </message>
    <message>
        <source>Nom de liste de plus de {limite} caractères, coupé</source>
        <translation>Nombre de lista de más de {limite} caracteres, cortado</translation>
    </message>
    <message>
        <source>Aucun numéro après « {precedent} » ne tient en {limite} caractères : cue laissée sans numéro</source>
        <translation>Ningún número tras «{precedent}» cabe en {limite} caracteres: cue sin número</translation>
    </message>
    <message>
        <source>Taille maximale d&apos;un show ({limite} Mo) atteinte : cette cue et toutes les suivantes ne sont pas reprises</source>
        <translation>Tamaño máximo de un espectáculo ({limite} MB) alcanzado: esta cue y todas las siguientes no se importan</translation>
    </message>
    <message>
        <source>{champ} : un collaborateur a mis « {valeur} »</source>
        <translation>{champ}: un colaborador puso «{valeur}»</translation>
    </message>
    <message>
        <source>Votre saisie est gardée : Appliquer l&apos;enregistre, Annuler reprend la sienne.</source>
        <translation>Se conserva su entrada: Aplicar la guarda, Cancelar toma la del colaborador.</translation>
    </message>
    <message>
        <source>Un collaborateur a changé aussi des champs que vous modifiez ; vos valeurs, marquées d&apos;un point orange, sont gardées : Appliquer les enregistre, Annuler reprend les siennes.</source>
        <translation>Un colaborador también cambió campos que usted está editando; sus valores, marcados con un punto naranja, se conservan: Aplicar los guarda, Cancelar toma los del colaborador.</translation>
    </message>
    <message>
        <source>Valeur refusée : l&apos;hôte accepte de {min} à {max}. Rien n&apos;a été envoyé.</source>
        <translation>Valor rechazado: el anfitrión acepta de {min} a {max}. No se ha enviado nada.</translation>
    </message>
    <message>
        <source>Modification refusée par l&apos;hôte ({raison}) : {modification}</source>
        <translation>Modificación rechazada por el anfitrión ({raison}): {modification}</translation>
    </message>
    <message>
        <source>Non transmis à l&apos;hôte, à refaire si besoin : {modification}</source>
        <translation>No transmitido al anfitrión, repítalo si es necesario: {modification}</translation>
    </message>
    <message>
        <source>{n} modification(s) en attente de l&apos;hôte, renvoyée(s) à la reconnexion</source>
        <translation>{n} modificación(es) pendiente(s) del anfitrión, reenviada(s) al reconectar</translation>
    </message>
    <message>
        <source>modification de « {nom} »</source>
        <translation>modificación de «{nom}»</translation>
    </message>
    <message>
        <source>ajout de « {nom} »</source>
        <translation>adición de «{nom}»</translation>
    </message>
    <message>
        <source>suppression de « {nom} »</source>
        <translation>eliminación de «{nom}»</translation>
    </message>
    <message>
        <source>opération {type}</source>
        <translation>operación {type}</translation>
    </message>
    <message>
        <source>Sans réponse de l&apos;hôte à la fermeture de la session : {modification}</source>
        <translation>Sin respuesta del anfitrión al cerrar la sesión: {modification}</translation>
    </message>
    <message>
        <source>Révoquer l&apos;accès</source>
        <translation>Revocar el acceso</translation>
    </message>
    <message>
        <source>Révoquer l&apos;accès de « {nom} » ? Ses connexions sont fermées tout de suite ; cette machine devra de nouveau saisir le code de session.</source>
        <translation>¿Revocar el acceso de «{nom}»? Sus conexiones se cierran de inmediato; esta máquina tendrá que volver a introducir el código de sesión.</translation>
    </message>
    <message>
        <source>L&apos;hôte a fermé la session.</source>
        <translation>El anfitrión cerró la sesión.</translation>
    </message>
    <message>
        <source>L&apos;hôte a refusé cette machine. Rouvrez la session pour demander de nouveau l&apos;accès.</source>
        <translation>El anfitrión rechazó esta máquina. Vuelva a abrir la sesión para pedir acceso de nuevo.</translation>
    </message>
    <message>
        <source>L&apos;hôte n&apos;a pas répondu à temps. Rouvrez la session pour demander de nouveau l&apos;accès.</source>
        <translation>El anfitrión no respondió a tiempo. Vuelva a abrir la sesión para pedir acceso de nuevo.</translation>
    </message>
    <message>
        <source>Contrôle (GO/Stop) : votre niveau d&apos;accès ne permet pas de modifier le routage de l&apos;hôte.</source>
        <translation>Control (GO/Stop): su nivel de acceso no permite modificar el enrutamiento del anfitrión.</translation>
    </message>
    <message>
        <source>Coworking : {commande} pas encore confirmée par l&apos;hôte, liaison peut-être bloquée</source>
        <translation>Coworking: {commande} aún no confirmada por el anfitrión, el enlace puede estar bloqueado</translation>
    </message>
    <message>
        <source>Non joué : {commande} reçue par l&apos;hôte avec {n} s de retard</source>
        <translation>No ejecutado: {commande} llegó al anfitrión con {n} s de retraso</translation>
    </message>
    <message>
        <source>Exécuté avec retard : {commande} reçue par l&apos;hôte avec {n} s de retard</source>
        <translation>Ejecutado con retraso: {commande} llegó al anfitrión con {n} s de retraso</translation>
    </message>
</context>
</TS>
