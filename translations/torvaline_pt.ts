<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt" sourcelanguage="fr">
<context>
    <name>tvx::i18n</name>
    <message>
        <source>Port MIDI local</source>
        <translation>Porta MIDI local</translation>
    </message>
    <message>
        <source>Console réseau (TCP)</source>
        <translation>Mesa em rede (TCP)</translation>
    </message>
    <message>
        <source>Transport:</source>
        <translation>Transporte:</translation>
    </message>
    <message>
        <source>(aucun port MIDI)</source>
        <translation>(nenhuma porta MIDI)</translation>
    </message>
    <message>
        <source>(manuel - IP/port direct)</source>
        <translation>(manual - IP/porta direta)</translation>
    </message>
    <message>
        <source>Console MIDI</source>
        <translation>Mesa MIDI</translation>
    </message>
    <message>
        <source>Patch:</source>
        <translation>Patch:</translation>
    </message>
    <message>
        <source>IP console:</source>
        <translation>IP da mesa:</translation>
    </message>
    <message>
        <source>Port TCP:</source>
        <translation>Porta TCP:</translation>
    </message>
    <message>
        <source>Banque MIDI (facultatif)</source>
        <translation>Banco MIDI (opcional)</translation>
    </message>
    <message>
        <source>(manuel - messages bruts)</source>
        <translation>(manual - mensagens em bruto)</translation>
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
        <translation>SysEx inválido</translation>
    </message>
    <message>
        <source>Consoles MIDI pilotables sur TCP : Allen &amp; Heath (SQ, dLive, Avantis), Yamaha (CL/QL/TF/Rivage via RCP), DiGiCo. Une cue MIDI peut cibler l&apos;un de ces patches, ou saisir une IP et un port en direct.</source>
        <translation>Mesas controláveis por TCP: Allen &amp; Heath (SQ, dLive, Avantis), Yamaha (CL/QL/TF/Rivage via RCP), DiGiCo. Uma cue MIDI pode apontar para um destes patches ou usar diretamente um IP e uma porta.</translation>
    </message>
    <message>
        <source>MIDI TCP</source>
        <translation>MIDI TCP</translation>
    </message>
    <message>
        <source>Rappeler un preset</source>
        <translation>Chamar um preset</translation>
    </message>
    <message>
        <source>Enregistrer un preset</source>
        <translation>Gravar um preset</translation>
    </message>
    <message>
        <source>Déplacement continu (pan/tilt/zoom)</source>
        <translation>Movimento contínuo (pan/tilt/zoom)</translation>
    </message>
    <message>
        <source>Logiciel de régie</source>
        <translation>Software de régie</translation>
    </message>
    <message>
        <source>Console son</source>
        <translation>Mesa de som</translation>
    </message>
    <message>
        <source>Console lumière</source>
        <translation>Mesa de luz</translation>
    </message>
    <message>
        <source>Serveur vidéo / mapping</source>
        <translation>Servidor de vídeo / mapping</translation>
    </message>
    <message>
        <source>Logiciel de spectacle</source>
        <translation>Software de espetáculo</translation>
    </message>
    <message>
        <source>Veille</source>
        <translation>Modo de espera</translation>
    </message>
    <message>
        <source>Allumé</source>
        <translation>Ligado</translation>
    </message>
    <message>
        <source>En refroidissement</source>
        <translation>A arrefecer</translation>
    </message>
    <message>
        <source>En préchauffage</source>
        <translation>A aquecer</translation>
    </message>
    <message>
        <source>Vidéo coupée</source>
        <translation>Vídeo cortado</translation>
    </message>
    <message>
        <source>Audio coupé</source>
        <translation>Áudio cortado</translation>
    </message>
    <message>
        <source>Vidéo + audio coupés</source>
        <translation>Vídeo + áudio cortados</translation>
    </message>
    <message>
        <source>Rien coupé</source>
        <translation>Nada cortado</translation>
    </message>
    <message>
        <source>Ventilateur</source>
        <translation>Ventoinha</translation>
    </message>
    <message>
        <source>Lampe</source>
        <translation>Lâmpada</translation>
    </message>
    <message>
        <source>Température</source>
        <translation>Temperatura</translation>
    </message>
    <message>
        <source>Capot</source>
        <translation>Tampa</translation>
    </message>
    <message>
        <source>Filtre</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <source>Autre</source>
        <translation>Outro</translation>
    </message>
    <message>
        <source>Avertissement</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>allumée</source>
        <translation>acesa</translation>
    </message>
    <message>
        <source>éteinte</source>
        <translation>apagada</translation>
    </message>
    <message>
        <source>OSC Query indisponible sur le port {port} ({raison}) : choisir un autre port OSC.</source>
        <translation>OSC Query indisponível na porta {port} ({raison}): escolha outra porta OSC.</translation>
    </message>
    <message>
        <source>ex : SQ scène</source>
        <translation>ex.: SQ palco</translation>
    </message>
    <message>
        <source>Sphériser :</source>
        <translation>Esferizar:</translation>
    </message>
    <message>
        <source>Sphériser la grille</source>
        <translation>Esferizar a grelha</translation>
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
        <translation>Esférica: curvada nos dois sentidos, para uma cúpula. Cilíndrica: curvada apenas na largura, para uma parede curva.</translation>
    </message>
    <message>
        <source>Boule</source>
        <translation>Esfera</translation>
    </message>
    <message>
        <source>La surface est une boule : les vidéos sphériques y sont plaquées sur la moitié visible, noir autour. Les vidéos plates passent par le warp.</source>
        <translation>A superfície é uma esfera: os vídeos esféricos são mapeados na metade visível, com preto à volta. Os vídeos planos passam pelo warp.</translation>
    </message>
    <message>
        <source>Largeur du disque de la boule, en % de la largeur de la surface</source>
        <translation>Largura do disco da esfera, em % da largura da superfície</translation>
    </message>
    <message>
        <source>Hauteur du disque de la boule, en % de la hauteur de la surface</source>
        <translation>Altura do disco da esfera, em % da altura da superfície</translation>
    </message>
    <message>
        <source>Proportions</source>
        <translation>Proporções</translation>
    </message>
    <message>
        <source>Garder le rapport entre largeur et hauteur : la boule reste ronde quand on l&apos;agrandit</source>
        <translation>Manter a relação entre largura e altura: a esfera continua redonda quando é ampliada</translation>
    </message>
    <message>
        <source>Décalage horizontal du disque (0 = centré)</source>
        <translation>Deslocamento horizontal do disco (0 = centrado)</translation>
    </message>
    <message>
        <source>Décalage vertical du disque (0 = centré)</source>
        <translation>Deslocamento vertical do disco (0 = centrado)</translation>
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
        <translation>Equirretangular</translation>
    </message>
    <message>
        <source>Double fisheye</source>
        <translation>Duplo fisheye</translation>
    </message>
    <message>
        <source>Format de la vidéo. Une vidéo sphérique n&apos;est plaquée que sur une surface réglée en boule ; ailleurs elle passe telle quelle par le warp.</source>
        <translation>Formato do vídeo. Um vídeo esférico só é mapeado numa superfície definida como esfera; nas outras passa tal como está pelo warp.</translation>
    </message>
    <message>
        <source>Format :</source>
        <translation>Formato:</translation>
    </message>
    <message>
        <source>Miroir</source>
        <translation>Espelho</translation>
    </message>
    <message>
        <source>Retourner gauche-droite : une vidéo 360 ou un domemaster sont faits pour être vus de l&apos;intérieur, et sortent inversés sur l&apos;extérieur d&apos;une boule.</source>
        <translation>Inverter esquerda-direita: um vídeo 360 ou um domemaster são feitos para serem vistos do interior e ficam invertidos no exterior de uma esfera.</translation>
    </message>
    <message>
        <source>Quelle partie de la vidéo fait face au public (gauche-droite)</source>
        <translation>Que parte do vídeo fica virada para o público (esquerda-direita)</translation>
    </message>
    <message>
        <source>Monter ou descendre le contenu sur la boule</source>
        <translation>Subir ou descer o conteúdo na esfera</translation>
    </message>
    <message>
        <source>Faire tourner l&apos;image autour de l&apos;axe du projecteur</source>
        <translation>Rodar a imagem em torno do eixo do projetor</translation>
    </message>
    <message>
        <source>Orientation :</source>
        <translation>Orientação:</translation>
    </message>
    <message>
        <source>Champ de l&apos;objectif fisheye : 180° pour un domemaster, souvent 190 à 200° pour une caméra 360</source>
        <translation>Campo da objetiva fisheye: 180° para um domemaster, muitas vezes 190 a 200° para uma câmara 360</translation>
    </message>
    <message>
        <source>Objectif :</source>
        <translation>Objetiva:</translation>
    </message>
    <message>
        <source>Boule (vidéos sphériques)</source>
        <translation>Esfera (vídeos esféricos)</translation>
    </message>
    <message>
        <source>Cette surface est une boule</source>
        <translation>Esta superfície é uma esfera</translation>
    </message>
    <message>
        <source>Cercle parfait</source>
        <translation>Círculo perfeito</translation>
    </message>
    <message>
        <source>Remettre un disque rond de toute la hauteur, centré</source>
        <translation>Repor um disco redondo com toda a altura, centrado</translation>
    </message>
    <message>
        <source>En pixels :</source>
        <translation>Em píxeis:</translation>
    </message>
    <message>
        <source>Point sélectionné</source>
        <translation>Ponto selecionado</translation>
    </message>
    <message>
        <source>Déplacer de 10 pixels au lieu d&apos;un</source>
        <translation>Mover 10 píxeis em vez de um</translation>
    </message>
    <message>
        <source>Monter d&apos;un pixel</source>
        <translation>Subir um píxel</translation>
    </message>
    <message>
        <source>Décaler d&apos;un pixel à gauche</source>
        <translation>Mover um píxel para a esquerda</translation>
    </message>
    <message>
        <source>Décaler d&apos;un pixel à droite</source>
        <translation>Mover um píxel para a direita</translation>
    </message>
    <message>
        <source>Descendre d&apos;un pixel</source>
        <translation>Descer um píxel</translation>
    </message>
    <message>
        <source>Remettre ce point à zéro</source>
        <translation>Repor este ponto a zero</translation>
    </message>
    <message>
        <source>Sphériser (image plate)</source>
        <translation>Esferizar (imagem plana)</translation>
    </message>
    <message>
        <source>Force :</source>
        <translation>Força:</translation>
    </message>
    <message>
        <source>Média sphérique</source>
        <translation>Média esférico</translation>
    </message>
    <message>
        <source>Format du média. Un média sphérique n&apos;est plaqué que sur une surface réglée en boule ; ailleurs il passe tel quel par le warp.</source>
        <translation>Formato do média. Um média esférico só é mapeado numa superfície definida como esfera; nas outras passa tal como está pelo warp.</translation>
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
        <translation>Retângulo</translation>
    </message>
    <message>
        <source>Triangle</source>
        <translation>Triângulo</translation>
    </message>
    <message>
        <source>Polygone</source>
        <translation>Polígono</translation>
    </message>
    <message>
        <source>Géométrie / Masque</source>
        <translation>Geometria / Máscara</translation>
    </message>
    <message>
        <source>Masque :</source>
        <translation>Máscara:</translation>
    </message>
    <message>
        <source>Selon la forme</source>
        <translation>Segundo a forma</translation>
    </message>
    <message>
        <source>Depuis une image</source>
        <translation>A partir de uma imagem</translation>
    </message>
    <message>
        <source>Depuis une image : le blanc s&apos;affiche, le noir est masqué, le gris à moitié. L&apos;image est étirée à la résolution de la surface et enregistrée avec elle.</source>
        <translation>A partir de uma imagem: o branco é mostrado, o preto é mascarado, o cinzento fica a meio. A imagem é esticada para a resolução da superfície e guardada com ela.</translation>
    </message>
    <message>
        <source>Choisir une image…</source>
        <translation>Escolher uma imagem…</translation>
    </message>
    <message>
        <source>Choisir l&apos;image du masque</source>
        <translation>Escolher a imagem da máscara</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Imagens</translation>
    </message>
    <message>
        <source>Ce fichier n&apos;est pas une image lisible.</source>
        <translation>Este ficheiro não é uma imagem legível.</translation>
    </message>
    <message>
        <source>Toute la surface, centrée : 100 % de large et de haut</source>
        <translation>Toda a superfície, centrada: 100% de largura e de altura</translation>
    </message>
    <message>
        <source>Masque</source>
        <translation>Máscara</translation>
    </message>
    <message>
        <source>Aide au plaquage</source>
        <translation>Ajuda ao mapeamento</translation>
    </message>
    <message>
        <source>Fait entrer l&apos;image dans le masque. 0 % : l&apos;image reste normale. 100 % : elle remplit exactement la forme du masque. Sans effet sur une vidéo sphérique, déjà projetée dans la boule.</source>
        <translation>Faz a imagem caber na máscara. 0%: a imagem fica normal. 100%: preenche exatamente a forma da máscara. Sem efeito num vídeo esférico, já projetado na esfera.</translation>
    </message>
    <message>
        <source>Tout ce qui sort du masque est noir, quoi qu&apos;il arrive : le warp déforme l&apos;image, jamais le masque. Une vidéo sphérique est projetée dans une boule ou un cylindre.</source>
        <translation>Tudo o que sai da máscara fica preto, aconteça o que acontecer: o warp deforma a imagem, nunca a máscara. Um vídeo esférico é projetado numa esfera ou num cilindro.</translation>
    </message>
    <message>
        <source>Côtés :</source>
        <translation>Lados:</translation>
    </message>
    <message>
        <source>Axe :</source>
        <translation>Eixo:</translation>
    </message>
    <message>
        <source>Colonne (verticale)</source>
        <translation>Coluna (vertical)</translation>
    </message>
    <message>
        <source>Tube couché (horizontal)</source>
        <translation>Tubo deitado (horizontal)</translation>
    </message>
    <message>
        <source>Taille</source>
        <translation>Tamanho</translation>
    </message>
    <message>
        <source>Largeur de la forme, en % de la largeur de la surface</source>
        <translation>Largura da forma, em % da largura da superfície</translation>
    </message>
    <message>
        <source>Hauteur de la forme, en % de la hauteur de la surface</source>
        <translation>Altura da forma, em % da altura da superfície</translation>
    </message>
    <message>
        <source>Garder le rapport entre largeur et hauteur quand on agrandit la forme</source>
        <translation>Manter a relação entre largura e altura ao ampliar a forma</translation>
    </message>
    <message>
        <source>Forme régulière</source>
        <translation>Forma regular</translation>
    </message>
    <message>
        <source>Cercle rond, carré, triangle équilatéral ou polygone régulier, de toute la hauteur, centré</source>
        <translation>Círculo, quadrado, triângulo equilátero ou polígono regular, com toda a altura, centrado</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posição</translation>
    </message>
    <message>
        <source>Déplacer de 10 pixels (ou tourner de 10°) au lieu d&apos;un</source>
        <translation>Mover 10 píxeis (ou rodar 10°) em vez de um</translation>
    </message>
    <message>
        <source>Recentrer</source>
        <translation>Recentrar</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>Rotação</translation>
    </message>
    <message>
        <source>Tourner d&apos;un degré vers la gauche</source>
        <translation>Rodar um grau para a esquerda</translation>
    </message>
    <message>
        <source>Tourner d&apos;un degré vers la droite</source>
        <translation>Rodar um grau para a direita</translation>
    </message>
    <message>
        <source>Rotation de la forme sur la sortie, pour suivre un objet posé de biais</source>
        <translation>Rotação da forma na saída, para acompanhar um objeto colocado na diagonal</translation>
    </message>
    <message>
        <source>Déformer la grille en sphère, comme point de départ à affiner ensuite à la main</source>
        <translation>Deformar a grelha em esfera, como ponto de partida a afinar depois à mão</translation>
    </message>
    <message>
        <source>La grille a déjà été retouchée à la main.

La sphérisation repart d&apos;une grille plate : ces retouches seront perdues.</source>
        <translation>A grelha já foi retocada à mão.

A esferização parte de uma grelha plana: esses retoques serão perdidos.</translation>
    </message>
    <message>
        <source>Exporter la déformation…</source>
        <translation>Exportar a deformação…</translation>
    </message>
    <message>
        <source>Importer une déformation…</source>
        <translation>Importar uma deformação…</translation>
    </message>
    <message>
        <source>Exporter la déformation</source>
        <translation>Exportar a deformação</translation>
    </message>
    <message>
        <source>Importer une déformation</source>
        <translation>Importar uma deformação</translation>
    </message>
    <message>
        <source>Enregistrer cette grille de warp dans un fichier, pour la reposer sur un autre poste</source>
        <translation>Guardar esta grelha de warp num ficheiro, para a aplicar noutro posto</translation>
    </message>
    <message>
        <source>Remplacer cette grille de warp par celle d&apos;un fichier</source>
        <translation>Substituir esta grelha de warp pela de um ficheiro</translation>
    </message>
    <message>
        <source>Déformation Torvaline</source>
        <translation>Deformação Torvaline</translation>
    </message>
    <message>
        <source>Cette surface n&apos;a pas encore de grille de warp.</source>
        <translation>Esta superfície ainda não tem grelha de warp.</translation>
    </message>
    <message>
        <source>points enregistrés.</source>
        <translation>pontos guardados.</translation>
    </message>
    <message>
        <source>Remplacer la grille actuelle par</source>
        <translation>Substituir a grelha atual por</translation>
    </message>
    <message>
        <source>points</source>
        <translation>pontos</translation>
    </message>
    <message>
        <source>La grille actuelle sera perdue.</source>
        <translation>A grelha atual será perdida.</translation>
    </message>
    <message>
        <source>Écriture impossible :</source>
        <translation>Impossível escrever:</translation>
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
        <translation>Ponto de entrada</translation>
    </message>
    <message>
        <source>Départ</source>
        <translation>Início</translation>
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
        <translation>Saída</translation>
    </message>
    <message>
        <source>⚠ Occupe le même écran qu&apos;une autre cue au même moment</source>
        <translation>⚠ Ocupa o mesmo ecrã que outra cue no mesmo momento</translation>
    </message>
    <message>
        <source>⚠ Écrans partagés :</source>
        <translation>⚠ Ecrãs partilhados:</translation>
    </message>
    <message>
        <source>conflit de sortie</source>
        <translation>conflito de saída</translation>
    </message>
    <message>
        <source>conflits de sortie</source>
        <translation>conflitos de saída</translation>
    </message>
    <message>
        <source>Temps cumulé</source>
        <translation>Tempo acumulado</translation>
    </message>
    <message>
        <source>Temps par bloc</source>
        <translation>Tempo por bloco</translation>
    </message>
    <message>
        <source>Règle continue : suppose chaque GO donné sans attendre, donc une durée MINIMALE</source>
        <translation>Régua contínua: supõe cada GO dado sem esperar, logo uma duração MÍNIMA</translation>
    </message>
    <message>
        <source>Chaque bloc repart à zéro : aucun chiffre ne suppose quoi que ce soit</source>
        <translation>Cada bloco recomeça do zero: nenhum valor pressupõe o que quer que seja</translation>
    </message>
    <message>
        <source>Durée minimale</source>
        <translation>Duração mínima</translation>
    </message>
    <message>
        <source>Dézoomer</source>
        <translation>Reduzir zoom</translation>
    </message>
    <message>
        <source>Zoomer</source>
        <translation>Aumentar zoom</translation>
    </message>
    <message>
        <source>Ajuster</source>
        <translation>Ajustar</translation>
    </message>
    <message>
        <source>Ajuster le zoom pour voir toute la conduite</source>
        <translation>Ajustar o zoom para ver todo o alinhamento</translation>
    </message>
    <message>
        <source>⏱ Timeline</source>
        <translation>⏱ Timeline</translation>
    </message>
    <message>
        <source>Vue temporelle : voir les cues placées dans le temps</source>
        <translation>Vista temporal: ver as cues colocadas no tempo</translation>
    </message>
    <message>
        <source>Aucune cue à placer sur la timeline</source>
        <translation>Nenhuma cue para colocar na timeline</translation>
    </message>
    <message>
        <source>Pre-wait</source>
        <translation>Pre-wait</translation>
    </message>
    <message>
        <source>Durée</source>
        <translation>Duração</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Áudio</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Imagem</translation>
    </message>
    <message>
        <source>Conduite</source>
        <translation>Alinhamento</translation>
    </message>
    <message>
        <source>Désarmée : ne joue pas, et n&apos;occupe aucun temps</source>
        <translation>Desarmada: não toca e não ocupa tempo nenhum</translation>
    </message>
    <message>
        <source>Tirer : rogne l&apos;entrée sans déplacer la sortie</source>
        <translation>Puxar: corta a entrada sem mover a saída</translation>
    </message>
    <message>
        <source>Tirer : change la durée</source>
        <translation>Puxar: altera a duração</translation>
    </message>
    <message>
        <source>Glisser : décale le pre-wait de cette cue</source>
        <translation>Arrastar: desloca o pre-wait desta cue</translation>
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
        <translation>(nenhuma)</translation>
    </message>
    <message>
        <source>(périphérique absent)</source>
        <translation>(dispositivo ausente)</translation>
    </message>
    <message>
        <source>Aucune entrée configurée - voir Préférences &gt; Vidéo &gt; Entrées</source>
        <translation>Nenhuma entrada configurada - ver Preferências &gt; Vídeo &gt; Entradas</translation>
    </message>
    <message>
        <source>Entrées vidéo en direct (webcam, carte d&apos;acquisition, source NDI), utilisées par les cues In Video.</source>
        <translation>Entradas de vídeo em direto (webcam, placa de captura, fonte NDI), usadas pelas cues In Video.</translation>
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
        <translation>Tipo de letra:</translation>
    </message>
    <message>
        <source>Gras</source>
        <translation>Negrito</translation>
    </message>
    <message>
        <source>Italique</source>
        <translation>Itálico</translation>
    </message>
    <message>
        <source>Souligné</source>
        <translation>Sublinhado</translation>
    </message>
    <message>
        <source>Bas</source>
        <translation>Em baixo</translation>
    </message>
    <message>
        <source>Haut</source>
        <translation>Em cima</translation>
    </message>
    <message>
        <source>Centre</source>
        <translation>Centro</translation>
    </message>
    <message>
        <source>Fondus:</source>
        <translation>Fades:</translation>
    </message>
    <message>
        <source>Couleur du texte:</source>
        <translation>Cor do texto:</translation>
    </message>
    <message>
        <source>Surlignage:</source>
        <translation>Realce:</translation>
    </message>
    <message>
        <source>Fond:</source>
        <translation>Fundo:</translation>
    </message>
    <message>
        <source>(transparent si décoché)</source>
        <translation>(transparente se desmarcado)</translation>
    </message>
    <message>
        <source>Importer des sous-titres (.srt)...</source>
        <translation>Importar legendas (.srt)...</translation>
    </message>
    <message>
        <source>Aucun sous-titre trouvé dans ce fichier.</source>
        <translation>Nenhuma legenda encontrada neste ficheiro.</translation>
    </message>
    <message>
        <source>Sous-titres importés :</source>
        <translation>Legendas importadas:</translation>
    </message>
    <message>
        <source>Impossible d&apos;importer :</source>
        <translation>Impossível importar:</translation>
    </message>
    <message>
        <source>Tous les fichiers</source>
        <translation>Todos os ficheiros</translation>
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
        <translation>Entrada de áudio</translation>
    </message>
    <message>
        <source>(entrée supprimée)</source>
        <translation>(entrada eliminada)</translation>
    </message>
    <message>
        <source>Aucune entrée configurée - voir Préférences &gt; Audio &gt; Entrées</source>
        <translation>Nenhuma entrada configurada - ver Preferências &gt; Áudio &gt; Entradas</translation>
    </message>
    <message>
        <source>Entrées audio en direct (carte son, Dante, source NDI), utilisées par les cues In Audio.</source>
        <translation>Entradas de áudio em direto (placa de som, Dante, fonte NDI), usadas pelas cues In Audio.</translation>
    </message>
    <message>
        <source>Nombre de canaux capturés (les N premiers du périphérique)</source>
        <translation>Número de canais capturados (os N primeiros do dispositivo)</translation>
    </message>
    <message>
        <source>(auto)</source>
        <translation>(auto)</translation>
    </message>
    <message>
        <source>(audio du flux NDI)</source>
        <translation>(áudio do fluxo NDI)</translation>
    </message>
    <message>
        <source>Synchro A/V : négatif = retarder l&apos;image (source dont le son arrive après l&apos;image, ex. app NDI de téléphone), positif = retarder le son. Retarder l&apos;image consomme de la mémoire.</source>
        <translation>Sincronização A/V: negativo = atrasar a imagem (fonte cujo som chega depois da imagem, ex. app NDI de telemóvel), positivo = atrasar o som. Atrasar a imagem consome memória.</translation>
    </message>
    <message>
        <source>Actualiser les périphériques</source>
        <translation>Atualizar os dispositivos</translation>
    </message>
    <message>
        <source>Noir en dehors de la zone projetée (masque le bureau)</source>
        <translation>Preto fora da zona projetada (esconde o ambiente de trabalho)</translation>
    </message>
    <message>
        <source>Tester</source>
        <translation>Testar</translation>
    </message>
    <message>
        <source>Lancer cette cue pour l&apos;essayer (ne déplace pas le playhead)</source>
        <translation>Lançar esta cue para a experimentar (não move o playhead)</translation>
    </message>
    <message>
        <source>Arrêter le test</source>
        <translation>Parar o teste</translation>
    </message>
    <message>
        <source>Aucun fichier de log n&apos;a été trouvé pour le moment.</source>
        <translation>Ainda não foi encontrado nenhum ficheiro de registo.</translation>
    </message>
    <message>
        <source>Aucun log</source>
        <translation>Nenhum registo</translation>
    </message>
    <message>
        <source>Clients connectés et niveaux d&apos;accès</source>
        <translation>Clientes ligados e níveis de acesso</translation>
    </message>
    <message>
        <source>Configurer les surfaces vidéo de l&apos;hôte</source>
        <translation>Configurar as superfícies de vídeo do anfitrião</translation>
    </message>
    <message>
        <source>Connexion refusée : l&apos;hôte utilise la version {host} de Torvaline, cette machine la version {client}. Les deux machines doivent utiliser exactement la même version pour rejoindre une session.</source>
        <translation>Ligação recusada: o anfitrião usa a versão {host} do Torvaline, esta máquina a versão {client}. As duas máquinas têm de usar exatamente a mesma versão para entrar numa sessão.</translation>
    </message>
    <message>
        <source>Contrôle</source>
        <translation>Controlo</translation>
    </message>
    <message>
        <source>Contrôle (GO/Stop)</source>
        <translation>Controlo (GO/Stop)</translation>
    </message>
    <message>
        <source>Coworking</source>
        <translation>Coworking</translation>
    </message>
    <message>
        <source>Coworking : nouvelle connexion</source>
        <translation>Coworking: nova ligação</translation>
    </message>
    <message>
        <source>Impossible de créer le fichier de diagnostic : </source>
        <translation>Não foi possível criar o arquivo de diagnóstico: </translation>
    </message>
    <message>
        <source>Indisponible en mode client : les préférences locales ne s&apos;appliquent pas ici, utilisez &quot;Routing distant&quot; pour régler l&apos;hôte.</source>
        <translation>Indisponível em modo cliente: as preferências locais não se aplicam aqui, use &quot;Routing remoto&quot; para configurar o anfitrião.</translation>
    </message>
    <message>
        <source>Lecture seule</source>
        <translation>Só de leitura</translation>
    </message>
    <message>
        <source>Opacité :</source>
        <translation>Opacidade:</translation>
    </message>
    <message>
        <source>Refuser</source>
        <translation>Recusar</translation>
    </message>
    <message>
        <source>« {name} » ({machine}) souhaite rejoindre la session.
Quel niveau d&apos;accès lui accorder ?</source>
        <translation>&quot;{name}&quot; ({machine}) pretende entrar na sessão.
Que nível de acesso lhe quer conceder?</translation>
    </message>
    <message>
        <source>Édition</source>
        <translation>Edição</translation>
    </message>
    <message>
        <source>Édition complète</source>
        <translation>Edição completa</translation>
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
        <translation>Tentar novamente automaticamente após</translation>
    </message>
    <message>
        <source>Flux direct</source>
        <translation>Fluxo direto</translation>
    </message>
    <message>
        <source>Surface :</source>
        <translation>Superfície:</translation>
    </message>
    <message>
        <source>Aucune URL de flux assignée - la cue ne peut pas être lancée</source>
        <translation>Nenhum URL de fluxo atribuído - a cue não pode ser lançada</translation>
    </message>
    <message>
        <source>Pan gauche</source>
        <translation>Pan esquerda</translation>
    </message>
    <message>
        <source>Pan droite</source>
        <translation>Pan direita</translation>
    </message>
    <message>
        <source>Tilt haut</source>
        <translation>Tilt cima</translation>
    </message>
    <message>
        <source>Tilt bas</source>
        <translation>Tilt baixo</translation>
    </message>
    <message>
        <source>Arrêter le mouvement</source>
        <translation>Parar o movimento</translation>
    </message>
    <message>
        <source>Zoom avant</source>
        <translation>Aumentar zoom</translation>
    </message>
    <message>
        <source>Zoom arrière</source>
        <translation>Reduzir zoom</translation>
    </message>
    <message>
        <source>Arrêter le zoom</source>
        <translation>Parar o zoom</translation>
    </message>
    <message>
        <source>Position home</source>
        <translation>Posição home</translation>
    </message>
    <message>
        <source>Rappeler un preset (n°1)</source>
        <translation>Chamar um preset (n.º 1)</translation>
    </message>
    <message>
        <source>Enregistrer un preset (n°1)</source>
        <translation>Gravar um preset (n.º 1)</translation>
    </message>
    <message>
        <source>Adresse caméra</source>
        <translation>Endereço da câmara</translation>
    </message>
    <message>
        <source>Vitesse tilt :</source>
        <translation>Velocidade tilt:</translation>
    </message>
    <message>
        <source>Preset n° :</source>
        <translation>Preset n.º:</translation>
    </message>
    <message>
        <source>Vitesse pan :</source>
        <translation>Velocidade pan:</translation>
    </message>
    <message>
        <source>Caméra :</source>
        <translation>Câmara:</translation>
    </message>
    <message>
        <source>Vitesse zoom :</source>
        <translation>Velocidade zoom:</translation>
    </message>
    <message>
        <source>Aucune caméra assignée - la cue ne peut pas être lancée</source>
        <translation>Nenhuma câmara atribuída - a cue não pode ser lançada</translation>
    </message>
    <message>
        <source>Caméras PTZ patchées en VISCA-over-IP. Une cue VISCA choisit l&apos;une d&apos;entre elles et une commande (pan/tilt/zoom, presets).</source>
        <translation>Câmaras PTZ no patch em VISCA-over-IP. Uma cue VISCA escolhe uma delas e um comando (pan/tilt/zoom, presets).</translation>
    </message>
    <message>
        <source>Exporte les réglages indépendants du matériel (thème, langue, patchs OSC, serveurs OSC/MCP, raccourcis clavier...) vers un fichier - pour sauvegarder ou migrer vers une autre machine. N&apos;inclut jamais les écrans, cartes son ou surfaces vidéo propres à cette installation.</source>
        <translation>Exporta as definições independentes do hardware (tema, idioma, patches OSC, servidores OSC/MCP, atalhos de teclado...) para um ficheiro - para fazer uma cópia de segurança ou migrar para outra máquina. Nunca inclui os ecrãs, placas de som ou superfícies de vídeo próprios desta instalação.</translation>
    </message>
    <message>
        <source>Molette = zoom  |  point central (carré) = toute la surface  |  clic-glisser ou flèches (+Shift = 10px)  |  vert = déplacé  |  orange = sélectionné</source>
        <translation>Roda = zoom  |  ponto central (quadrado) = toda a superfície  |  clicar-arrastar ou setas (+Shift = 10px)  |  verde = movido  |  laranja = selecionado</translation>
    </message>
    <message>
        <source>Profil</source>
        <translation>Perfil</translation>
    </message>
    <message>
        <source>Chemin service</source>
        <translation>Caminho do serviço</translation>
    </message>
    <message>
        <source>Utilisateur</source>
        <translation>Utilizador</translation>
    </message>
    <message>
        <source>Preset (jeton) :</source>
        <translation>Preset (token):</translation>
    </message>
    <message>
        <source>Caméras PTZ patchées via le service ONVIF (SOAP/WS-Security). Une cue ONVIF choisit l&apos;une d&apos;entre elles et une commande.</source>
        <translation>Câmaras PTZ no patch através do serviço ONVIF (SOAP/WS-Security). Uma cue ONVIF escolhe uma delas e um comando.</translation>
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
        <translation>Código de acesso</translation>
    </message>
    <message>
        <source>Groupe vide - ne contient aucune cue à lancer</source>
        <translation>Grupo vazio - não contém nenhuma cue para lançar</translation>
    </message>
    <message>
        <source>Glisser  |  Double-clic pour réinitialiser</source>
        <translation>Arrastar  |  Duplo clique para repor</translation>
    </message>
    <message>
        <source>optionnel</source>
        <translation>opcional</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Interface source</source>
        <translation>Interface de origem</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Destino</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Porta</translation>
    </message>
    <message>
        <source>Mot de passe</source>
        <translation>Palavra-passe</translation>
    </message>
    <message>
        <source>Défini, masqué</source>
        <translation>Definida, oculta</translation>
    </message>
    <message>
        <source>Aucun</source>
        <translation>Nenhum</translation>
    </message>
    <message>
        <source>Saisir une nouvelle valeur pour remplacer celle de l&apos;hôte. Laissé vide, la valeur de l&apos;hôte est conservée. Elle ne s&apos;efface que sur la machine hôte.</source>
        <translation>Introduza um novo valor para substituir o do anfitrião. Se ficar vazio, o valor do anfitrião é mantido. Só pode ser apagado na máquina anfitriã.</translation>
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
        <translation>A consultar...</translation>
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
        <translation>Classe PJLink</translation>
    </message>
    <message>
        <source>Alimentation</source>
        <translation>Alimentação</translation>
    </message>
    <message>
        <source>Entrée active</source>
        <translation>Entrada ativa</translation>
    </message>
    <message>
        <source>Shutter/mute</source>
        <translation>Shutter/mute</translation>
    </message>
    <message>
        <source>Lampe(s)</source>
        <translation>Lâmpada(s)</translation>
    </message>
    <message>
        <source>Erreurs</source>
        <translation>Erros</translation>
    </message>
    <message>
        <source>aucune</source>
        <translation>nenhuma</translation>
    </message>
    <message>
        <source>Dernière interrogation</source>
        <translation>Última consulta</translation>
    </message>
    <message>
        <source>Aucune destination saisie pour cette ligne.</source>
        <translation>Nenhum destino introduzido para esta linha.</translation>
    </message>
    <message>
        <source>Vidéoprojecteur injoignable :</source>
        <translation>Videoprojetor inacessível:</translation>
    </message>
    <message>
        <source>État du vidéoprojecteur</source>
        <translation>Estado do videoprojetor</translation>
    </message>
    <message>
        <source>Vidéoprojecteurs PJLink patchés sur la machine hôte. Les modifications sont envoyées à l&apos;hôte et s&apos;appliquent pour tout le monde.</source>
        <translation>Videoprojetores PJLink no patch da máquina anfitriã. As alterações são enviadas ao anfitrião e aplicam-se a todos.</translation>
    </message>
    <message>
        <source>Vidéoprojecteurs PJLink patchés. Une cue PJLink choisit l&apos;un d&apos;entre eux et une commande.</source>
        <translation>Videoprojetores PJLink no patch. Uma cue PJLink escolhe um deles e um comando.</translation>
    </message>
    <message>
        <source>Listes de cues</source>
        <translation>Listas de cues</translation>
    </message>
    <message>
        <source>Renommer</source>
        <translation>Mudar o nome</translation>
    </message>
    <message>
        <source>Nouvelle cue list</source>
        <translation>Nova cue list</translation>
    </message>
    <message>
        <source>Suppression impossible</source>
        <translation>Impossível eliminar</translation>
    </message>
    <message>
        <source>La cue list principale ne peut pas être supprimée.</source>
        <translation>A cue list principal não pode ser eliminada.</translation>
    </message>
    <message>
        <source>Supprimer la cue list</source>
        <translation>Eliminar a cue list</translation>
    </message>
    <message>
        <source>Supprimer définitivement « {name} » ?</source>
        <translation>Excluir definitivamente &quot;{name}&quot;?</translation>
    </message>
    <message>
        <source>(liste courante)</source>
        <translation>(lista atual)</translation>
    </message>
    <message>
        <source>(introuvable)</source>
        <translation>(não encontrada)</translation>
    </message>
    <message>
        <source>Cue list :</source>
        <translation>Cue list:</translation>
    </message>
    <message>
        <source>Sauvegarde des réglages</source>
        <translation>Cópia de segurança das definições</translation>
    </message>
    <message>
        <source>Diagnostic</source>
        <translation>Diagnóstico</translation>
    </message>
    <message>
        <source>Mode diagnostic avancé</source>
        <translation>Modo de diagnóstico avançado</translation>
    </message>
    <message>
        <source>Sauvegarde automatique</source>
        <translation>Gravação automática</translation>
    </message>
    <message>
        <source>Enregistrer automatiquement le projet après une modification</source>
        <translation>Guardar automaticamente o projeto após uma alteração</translation>
    </message>
    <message>
        <source>Délai après la dernière modification :</source>
        <translation>Intervalo após a última alteração:</translation>
    </message>
    <message>
        <source>Sauvegarde automatique : {nom}</source>
        <translation>Gravação automática: {nom}</translation>
    </message>
    <message>
        <source>Sauvegarde automatique impossible : {erreur}</source>
        <translation>Gravação automática impossível: {erreur}</translation>
    </message>
    <message>
        <source>Confidentialité</source>
        <translation>Privacidade</translation>
    </message>
    <message>
        <source>Envoyer des statistiques d&apos;utilisation anonymes</source>
        <translation>Enviar estatísticas de utilização anónimas</translation>
    </message>
    <message>
        <source>Une fois par jour au plus, sans aucun identifiant : la version, le système, la langue, l&apos;état de quelques réglages et les types de cues présents dans vos projets. Jamais de nom de projet ni de fichier. Cela nous aide à savoir ce qui sert vraiment.</source>
        <translation>No máximo uma vez por dia, sem qualquer identificador: a versão, o sistema, o idioma, o estado de algumas definições e os tipos de cues presentes nos seus projetos. Nunca nomes de projetos nem de ficheiros. Isto ajuda-nos a saber o que é realmente usado.</translation>
    </message>
    <message>
        <source>En savoir plus</source>
        <translation>Saber mais</translation>
    </message>
    <message>
        <source>Enregistre des informations techniques supplémentaires dans les logs (menu ? &gt; Aide &gt; Générer un fichier de diagnostic) en cas de problème réseau ou de coworking. Désactivé par défaut pour ne pas alourdir les logs inutilement - à activer seulement si le support vous le demande, avant de reproduire le problème.</source>
        <translation>Regista informações técnicas adicionais nos registos (menu ? &gt; Ajuda &gt; Gerar um ficheiro de diagnóstico) em caso de problema de rede ou de coworking. Desativado por predefinição para não sobrecarregar os registos sem necessidade - ative-o apenas se o suporte o pedir, antes de reproduzir o problema.</translation>
    </message>
    <message>
        <source>Exporter les réglages...</source>
        <translation>Exportar definições...</translation>
    </message>
    <message>
        <source>Importer les réglages...</source>
        <translation>Importar definições...</translation>
    </message>
    <message>
        <source>Exporter les réglages indépendants du matériel (thème, langue, patchs OSC, serveurs OSC/MCP, raccourcis clavier...) vers un fichier - pour sauvegarder ou migrer vers une autre machine. N&apos;inclut jamais les écrans, cartes son ou surfaces vidéo propres à cette installation.</source>
        <translation>Exportar as definições independentes do hardware (tema, idioma, patches OSC, servidores OSC/MCP, atalhos de teclado...) para um ficheiro - para fazer uma cópia de segurança ou migrar para outra máquina. Nunca inclui os ecrãs, placas de som ou superfícies de vídeo próprios desta instalação.</translation>
    </message>
    <message>
        <source>Exporter les réglages</source>
        <translation>Exportar definições</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportação</translation>
    </message>
    <message>
        <source>Réglages exportés.</source>
        <translation>Definições exportadas.</translation>
    </message>
    <message>
        <source>Échec de l&apos;export : {error}</source>
        <translation>Falha na exportação: {error}</translation>
    </message>
    <message>
        <source>Importer les réglages</source>
        <translation>Importar definições</translation>
    </message>
    <message>
        <source>Ceci va remplacer les réglages actuels (hors matériel : écrans, cartes son, surfaces vidéo). Continuer ?</source>
        <translation>Isto vai substituir as definições atuais (exceto hardware: ecrãs, placas de som, superfícies de vídeo). Continuar?</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importação</translation>
    </message>
    <message>
        <source>Réglages importés. Ferme et rouvre les Préférences pour voir les changements.</source>
        <translation>Definições importadas. Feche e volte a abrir as Preferências para ver as alterações.</translation>
    </message>
    <message>
        <source>Échec de l&apos;import : {error}</source>
        <translation>Falha na importação: {error}</translation>
    </message>
    <message>
        <source>Un clic sur une cue cale aussi le playhead dessus</source>
        <translation>Um clique numa cue também coloca o playhead nela</translation>
    </message>
    <message>
        <source>Par défaut, cliquer sur une cue ouvre juste son édition dans l&apos;inspecteur - il faut Set Head ou un double-clic pour caler le playhead dessus. Active cette option pour que le simple clic fasse les deux à la fois.</source>
        <translation>Por predefinição, clicar numa cue apenas abre a sua edição no inspetor - é preciso Set Head ou um duplo clique para colocar o playhead nela. Ative esta opção para que um simples clique faça as duas coisas ao mesmo tempo.</translation>
    </message>
    <message>
        <source>Cue-list</source>
        <translation>Cue-list</translation>
    </message>
    <message>
        <source>Grouper la sélection</source>
        <translation>Agrupar a seleção</translation>
    </message>
    <message>
        <source>Type de groupe :</source>
        <translation>Tipo de grupo:</translation>
    </message>
    <message>
        <source>Playlist (séquentiel)</source>
        <translation>Playlist (sequencial)</translation>
    </message>
    <message>
        <source>Simultané (tout en même temps)</source>
        <translation>Simultâneo (tudo ao mesmo tempo)</translation>
    </message>
    <message>
        <source>Groupe</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Séquence - Mode scène (X1), aller au step</source>
        <translation>Sequência - Modo cena (X1), ir para o step</translation>
    </message>
    <message>
        <source>Séquence - Mode prépa (X2), aller au step</source>
        <translation>Sequência - Modo preparação (X2), ir para o step</translation>
    </message>
    <message>
        <source>Submaster - Kill (n°)</source>
        <translation>Submaster - Kill (n.º)</translation>
    </message>
    <message>
        <source>Submaster - Niveau (mode phase, 0.0–1.0)</source>
        <translation>Submaster - Nível (modo fase, 0.0–1.0)</translation>
    </message>
    <message>
        <source>Submaster - Mode (1=Temps, 2=Flash, 3=Inhibit)</source>
        <translation>Submaster - Modo (1=Tempo, 2=Flash, 3=Inhibit)</translation>
    </message>
    <message>
        <source>Submaster - Solo prioritaire (0/1)</source>
        <translation>Submaster - Solo prioritário (0/1)</translation>
    </message>
    <message>
        <source>Pad - Chiffre (0–9)</source>
        <translation>Pad - Algarismo (0–9)</translation>
    </message>
    <message>
        <source>Pad - Point décimal</source>
        <translation>Pad - Ponto decimal</translation>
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
        <translation>Pad - Mais (+)</translation>
    </message>
    <message>
        <source>Pad - Moins (-)</source>
        <translation>Pad - Menos (-)</translation>
    </message>
    <message>
        <source>Pad - Plus % </source>
        <translation>Pad - Mais % </translation>
    </message>
    <message>
        <source>Pad - Moins %</source>
        <translation>Pad - Menos %</translation>
    </message>
    <message>
        <source>Pad - ALL (tout sélectionner)</source>
        <translation>Pad - ALL (selecionar tudo)</translation>
    </message>
    <message>
        <source>Pad - Clone (dupliquer la sélection)</source>
        <translation>Pad - Clone (duplicar a seleção)</translation>
    </message>
    <message>
        <source>Pad - Inv (inverser la sélection)</source>
        <translation>Pad - Inv (inverter a seleção)</translation>
    </message>
    <message>
        <source>Pad - Saisie de texte</source>
        <translation>Pad - Introdução de texto</translation>
    </message>
    <message>
        <source>Pad - Update (raccourci Update)</source>
        <translation>Pad - Update (atalho Update)</translation>
    </message>
    <message>
        <source>Pad - Record (raccourci Record)</source>
        <translation>Pad - Record (atalho Record)</translation>
    </message>
    <message>
        <source>Pad - Sélectionner un submaster (n°)</source>
        <translation>Pad - Selecionar um submaster (n.º)</translation>
    </message>
    <message>
        <source>Pad - Charger une palette (n°)</source>
        <translation>Pad - Carregar uma paleta (n.º)</translation>
    </message>
    <message>
        <source>Pad - Mettre à jour la palette</source>
        <translation>Pad - Atualizar a paleta</translation>
    </message>
    <message>
        <source>Pad - Enregistrer une palette</source>
        <translation>Pad - Gravar uma paleta</translation>
    </message>
    <message>
        <source>Pad - Buffer annulaire suivant</source>
        <translation>Pad - Buffer circular seguinte</translation>
    </message>
    <message>
        <source>Pad - Buffer annulaire précédent</source>
        <translation>Pad - Buffer circular anterior</translation>
    </message>
    <message>
        <source>Forçage - Freeze (état explicite 0/1)</source>
        <translation>Forçar - Freeze (estado explícito 0/1)</translation>
    </message>
    <message>
        <source>Forçage - Blackout (état explicite 0/1)</source>
        <translation>Forçar - Blackout (estado explícito 0/1)</translation>
    </message>
    <message>
        <source>Patch - Ouvrir la fenêtre patch</source>
        <translation>Patch - Abrir a janela de patch</translation>
    </message>
    <message>
        <source>Patch - Demander un niveau (0–255)</source>
        <translation>Patch - Pedir um nível (0–255)</translation>
    </message>
    <message>
        <source>Patch - Afficher un niveau (n°)</source>
        <translation>Patch - Mostrar um nível (n.º)</translation>
    </message>
    <message>
        <source>Patch - Chiffre (0–9)</source>
        <translation>Patch - Algarismo (0–9)</translation>
    </message>
    <message>
        <source>Patch - Point décimal</source>
        <translation>Patch - Ponto decimal</translation>
    </message>
    <message>
        <source>Patch - Chiffres saisis</source>
        <translation>Patch - Algarismos introduzidos</translation>
    </message>
    <message>
        <source>Patch - Effacer</source>
        <translation>Patch - Apagar</translation>
    </message>
    <message>
        <source>Patch - Plage (THRU)</source>
        <translation>Patch - Intervalo (THRU)</translation>
    </message>
    <message>
        <source>Patch - Suivant</source>
        <translation>Patch - Seguinte</translation>
    </message>
    <message>
        <source>Patch - Précédent</source>
        <translation>Patch - Anterior</translation>
    </message>
    <message>
        <source>Patch - Afficher un canal (n°)</source>
        <translation>Patch - Mostrar um canal (n.º)</translation>
    </message>
    <message>
        <source>Patch - Afficher un dimmer patché (n°)</source>
        <translation>Patch - Mostrar um dimmer no patch (n.º)</translation>
    </message>
    <message>
        <source>Patch - Basculer dimmer/canal (0/1)</source>
        <translation>Patch - Alternar dimmer/canal (0/1)</translation>
    </message>
    <message>
        <source>Patch - Ajouter un patch</source>
        <translation>Patch - Adicionar um patch</translation>
    </message>
    <message>
        <source>Patch - Supprimer un patch</source>
        <translation>Patch - Remover um patch</translation>
    </message>
    <message>
        <source>Patch - Tester un canal (0/1)</source>
        <translation>Patch - Testar um canal (0/1)</translation>
    </message>
    <message>
        <source>Patch - Tester un dimmer (0/1)</source>
        <translation>Patch - Testar um dimmer (0/1)</translation>
    </message>
    <message>
        <source>Device - Paramètre 8 bits (générique)</source>
        <translation>Device - Parâmetro 8 bits (genérico)</translation>
    </message>
    <message>
        <source>Device - Paramètre 16 bits (générique)</source>
        <translation>Device - Parâmetro 16 bits (genérico)</translation>
    </message>
    <message>
        <source>Device - Pan/Tilt (XY, 0.0–1.0 chacun)</source>
        <translation>Device - Pan/Tilt (XY, 0.0–1.0 cada)</translation>
    </message>
    <message>
        <source>N° submaster (à tuer)</source>
        <translation>N.º do submaster (kill)</translation>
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
        <translation>Algarismo (0–9)</translation>
    </message>
    <message>
        <source>Texte</source>
        <translation>Texto</translation>
    </message>
    <message>
        <source>N° de palette</source>
        <translation>N.º da paleta</translation>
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
        <translation>N.º do canal</translation>
    </message>
    <message>
        <source>N° dimmer</source>
        <translation>N.º do dimmer</translation>
    </message>
    <message>
        <source>Mode (0/1)</source>
        <translation>Modo (0/1)</translation>
    </message>
    <message>
        <source>N° device</source>
        <translation>N.º do device</translation>
    </message>
    <message>
        <source>Chemin paramètre (ex: COLOUR/RED)</source>
        <translation>Caminho do parâmetro (ex.: COLOUR/RED)</translation>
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
        <translation>Ponto selecionado:</translation>
    </message>
    <message>
        <source>✓ Jeton copié dans le presse-papiers</source>
        <translation>✓ Token copiado para a área de transferência</translation>
    </message>
    <message>
        <source>⚠ Ce protocole n&apos;a ni mot de passe ni chiffrement : toute machine pouvant atteindre ce port peut envoyer des commandes. Désactivez le serveur quand vous ne l&apos;utilisez pas.</source>
        <translation>⚠ Este protocolo não tem palavra-passe nem encriptação: qualquer máquina que consiga chegar a esta porta pode enviar comandos. Desative o servidor quando não o estiver a usar.</translation>
    </message>
    <message>
        <source>⚠ « Toutes les interfaces » : accessible depuis tout le réseau, pas seulement cette machine. À réserver à un réseau de confiance.</source>
        <translation>⚠ &quot;Todas as interfaces&quot;: acessível a partir de toda a rede, não apenas desta máquina. Usar apenas numa rede de confiança.</translation>
    </message>
    <message>
        <source>⚠ Ce jeton transite en clair sur le réseau (pas de chiffrement). Désactivez le serveur quand vous ne l&apos;utilisez pas.</source>
        <translation>⚠ Este token circula sem encriptação na rede. Desative o servidor quando não o estiver a usar.</translation>
    </message>
    <message>
        <source>Réveil des lucioles...</source>
        <translation>Acordando os pirilampos...</translation>
    </message>
    <message>
        <source>Dépoussiérage du gaffer...</source>
        <translation>A limpar o pó à fita gaffer...</translation>
    </message>
    <message>
        <source>Négociation avec le projecteur récalcitrant...</source>
        <translation>A negociar com o projetor teimoso...</translation>
    </message>
    <message>
        <source>Recherche de la télécommande perdue...</source>
        <translation>À procura do comando perdido...</translation>
    </message>
    <message>
        <source>Câblage anti-spaghetti...</source>
        <translation>A montar cablagem anti-esparguete...</translation>
    </message>
    <message>
        <source>Réassurance du stagiaire...</source>
        <translation>A tranquilizar o estagiário...</translation>
    </message>
    <message>
        <source>Comptage des scotchs au sol...</source>
        <translation>A contar as marcas de fita no chão...</translation>
    </message>
    <message>
        <source>Vérification qu&apos;il reste du café...</source>
        <translation>A verificar se ainda há café...</translation>
    </message>
    <message>
        <source>Chasse aux boucles Larsen...</source>
        <translation>À caça das microfonias...</translation>
    </message>
    <message>
        <source>Polissage de la boule à facettes...</source>
        <translation>A polir a bola de espelhos...</translation>
    </message>
    <message>
        <source>Négociation avec la prise multiple...</source>
        <translation>A negociar com a tomada múltipla...</translation>
    </message>
    <message>
        <source>Recomptage des mousquetons...</source>
        <translation>A recontar os mosquetões...</translation>
    </message>
    <message>
        <source>Réveil du groupe électrogène...</source>
        <translation>A acordar o gerador...</translation>
    </message>
    <message>
        <source>Débogage du brouillard artificiel...</source>
        <translation>A depurar a máquina de fumo...</translation>
    </message>
    <message>
        <source>Repérage du bouton GO...</source>
        <translation>A localizar o botão GO...</translation>
    </message>
    <message>
        <source>Motivation des enceintes...</source>
        <translation>A motivar as colunas...</translation>
    </message>
    <message>
        <source>Étirage avant le noir salle...</source>
        <translation>A fazer alongamentos antes de apagar a sala...</translation>
    </message>
    <message>
        <source>Vérification des piles de la télécommande...</source>
        <translation>A verificar as pilhas do comando...</translation>
    </message>
    <message>
        <source>Test du fameux bouton qui grésille...</source>
        <translation>A testar o famoso botão que chia...</translation>
    </message>
    <message>
        <source>Réconciliation avec le patch DMX...</source>
        <translation>A fazer as pazes com o patch DMX...</translation>
    </message>
    <message>
        <source>Prière pour que le Wi-Fi tienne...</source>
        <translation>A rezar para que o Wi-Fi aguente...</translation>
    </message>
    <message>
        <source>Chasse aux gremlins dans la régie...</source>
        <translation>À caça de gremlins na régie...</translation>
    </message>
    <message>
        <source>Calibrage du café du régisseur...</source>
        <translation>A calibrar o café do diretor de cena...</translation>
    </message>
    <message>
        <source>Repassage du plan de feu...</source>
        <translation>A passar a ferro o plano de luz...</translation>
    </message>
    <message>
        <source>Réveil en douceur du vidéoprojecteur...</source>
        <translation>A acordar suavemente o videoprojetor...</translation>
    </message>
    <message>
        <source>Vérification qu&apos;on n&apos;a pas inversé Gauche/Droite...</source>
        <translation>A verificar que não trocámos Esquerda/Direita...</translation>
    </message>
    <message>
        <source>Recherche du bon adaptateur HDMI...</source>
        <translation>À procura do adaptador HDMI certo...</translation>
    </message>
    <message>
        <source>Synchronisation avec la lune...</source>
        <translation>A sincronizar com a lua...</translation>
    </message>
    <message>
        <source>Écoute du silence avant le show...</source>
        <translation>A escutar o silêncio antes do espetáculo...</translation>
    </message>
    <message>
        <source>Dernier tour de blackout...</source>
        <translation>Último ensaio de blackout...</translation>
    </message>
    <message>
        <source>Envoi d&apos;ondes positives au serveur...</source>
        <translation>A enviar boas vibrações ao servidor...</translation>
    </message>
    <message>
        <source>Débriefing avec les machinistes...</source>
        <translation>Debriefing com os maquinistas...</translation>
    </message>
    <message>
        <source>Question existentielle : GO ou pas GO...</source>
        <translation>Questão existencial: GO ou não GO...</translation>
    </message>
    <message>
        <source>Réglage fin du bouton panique...</source>
        <translation>A afinar o botão de pânico...</translation>
    </message>
    <message>
        <source>Vérification que personne n&apos;a débranché...</source>
        <translation>A verificar que ninguém desligou nada...</translation>
    </message>
    <message>
        <source>Rituel porte-bonheur avant le lever de rideau...</source>
        <translation>Ritual da sorte antes de subir o pano...</translation>
    </message>
    <message>
        <source>Chargement du café de secours...</source>
        <translation>A carregar o café de reserva...</translation>
    </message>
    <message>
        <source>OSC actif - {host}:{port}</source>
        <translation>OSC ativo - {host}:{port}</translation>
    </message>
    <message>
        <source>OSC désactivé</source>
        <translation>OSC desativado</translation>
    </message>
    <message>
        <source>MCP actif - {host}:{port}</source>
        <translation>MCP ativo - {host}:{port}</translation>
    </message>
    <message>
        <source>MCP désactivé</source>
        <translation>MCP desativado</translation>
    </message>
    <message>
        <source>✓ Jeton régénéré - l&apos;ancien jeton n&apos;est plus valide</source>
        <translation>✓ Token regenerado - o token antigo já não é válido</translation>
    </message>
    <message>
        <source>Double-cliquer sur un enfant dans la cue list pour l&apos;éditer.</source>
        <translation>Faça duplo clique num elemento filho na cue list para o editar.</translation>
    </message>
    <message>
        <source>Aperçu :</source>
        <translation>Pré-visualização:</translation>
    </message>
    <message>
        <source>valeurs séparées par des espaces</source>
        <translation>valores separados por espaços</translation>
    </message>
    <message>
        <source>Stopper la cue quand terminé</source>
        <translation>Parar a cue quando terminar</translation>
    </message>
    <message>
        <source>Cue cible :</source>
        <translation>Cue alvo:</translation>
    </message>
    <message>
        <source>Durée :</source>
        <translation>Duração:</translation>
    </message>
    <message>
        <source>Échelle X/Y :</source>
        <translation>Escala X/Y:</translation>
    </message>
    <message>
        <source>Coworking : versions différentes, connexion refusée</source>
        <translation>Coworking: versões diferentes, ligação recusada</translation>
    </message>
    <message>
        <source>Coworking : connexion refusée par l&apos;hôte</source>
        <translation>Coworking: ligação recusada pelo anfitrião</translation>
    </message>
    <message>
        <source>Copier master + 10 canaux → disponible dans le Mixer Routing des cues</source>
        <translation>Copiar master + 10 canais → disponível no Mixer Routing das cues</translation>
    </message>
    <message>
        <source>Résolution:</source>
        <translation>Resolução:</translation>
    </message>
    <message>
        <source>Bézier</source>
        <translation>Bézier</translation>
    </message>
    <message>
        <source>0.0 = pas de blend  |  1.0 = blend complet sur ce bord</source>
        <translation>0.0 = sem blend  |  1.0 = blend completo neste lado</translation>
    </message>
    <message>
        <source>Empêche le déclenchement accidentel de deux GO consécutifs trop rapprochés.
Si GO est déclenché avant la fin du délai, il est ignoré.</source>
        <translation>Impede o disparo acidental de dois GO consecutivos demasiado próximos.
Se o GO for dado antes do fim do intervalo, é ignorado.</translation>
    </message>
    <message>
        <source>En mode fondu : le volume descend à -∞ dB et l&apos;opacité à 0
sur la durée configurée, puis tout s&apos;arrête.</source>
        <translation>Em modo fade: o volume desce para -∞ dB e a opacidade para 0
ao longo da duração configurada, e depois tudo para.</translation>
    </message>
    <message>
        <source>Chaque sortie nommée correspond à une interface physique.
Les patch channels lui seront assignés dans l&apos;onglet Patch.</source>
        <translation>Cada saída com nome corresponde a uma interface física.
Os canais do patch ser-lhe-ão atribuídos no separador Patch.</translation>
    </message>
    <message>
        <source>(Sortie par défaut du système)</source>
        <translation>(Saída predefinida do sistema)</translation>
    </message>
    <message>
        <source>Cocher pour router un canal patch vers une sortie audio.</source>
        <translation>Marque para encaminhar um canal do patch para uma saída de áudio.</translation>
    </message>
    <message>
        <source>Nommez chaque sortie physique.
Les surfaces y feront référence par ce nom.</source>
        <translation>Nomeie cada saída física.
As superfícies farão referência a ela por este nome.</translation>
    </message>
    <message>
        <source>Écran 0</source>
        <translation>Ecrã 0</translation>
    </message>
    <message>
        <source>Écran {n} (non connecté)</source>
        <translation>Tela {n} (não conectada)</translation>
    </message>
    <message>
        <source>Interface {n} (indisponible)</source>
        <translation>Interface {n} (indisponível)</translation>
    </message>
    <message>
        <source>Tester le patch sélectionné</source>
        <translation>Testar o patch selecionado</translation>
    </message>
    <message>
        <source>Serveur OSC entrant (contrôle distant)</source>
        <translation>Servidor OSC de entrada (controlo remoto)</translation>
    </message>
    <message>
        <source>Adresses reçues :
  /tvx/go  /tvx/stop  /tvx/pause  /tvx/resume
  /tvx/next  /tvx/prev
  /tvx/cue/go [num]  /tvx/cue/stop [num]</source>
        <translation>Endereços recebidos:
  /tvx/go  /tvx/stop  /tvx/pause  /tvx/resume
  /tvx/next  /tvx/prev
  /tvx/cue/go [num]  /tvx/cue/stop [num]</translation>
    </message>
    <message>
        <source>Ports MIDI de sortie - pour les cues MIDI (4 max)</source>
        <translation>Portas MIDI de saída - para as cues MIDI (máx. 4)</translation>
    </message>
    <message>
        <source>(désactivé)</source>
        <translation>(desativado)</translation>
    </message>
    <message>
        <source>Actualiser les ports de sortie</source>
        <translation>Atualizar as portas de saída</translation>
    </message>
    <message>
        <source>Ports MIDI d&apos;entrée - contrôle du logiciel (4 max)</source>
        <translation>Portas MIDI de entrada - controlo do software (máx. 4)</translation>
    </message>
    <message>
        <source>Actualiser les ports d&apos;entrée</source>
        <translation>Atualizar as portas de entrada</translation>
    </message>
    <message>
        <source>Ces ports reçoivent les commandes MIDI (raccourcis MIDI, console de sortie).
Ouverts automatiquement au démarrage.</source>
        <translation>Estas portas recebem os comandos MIDI (atalhos MIDI, mesa de saída).
Abertas automaticamente no arranque.</translation>
    </message>
    <message>
        <source>Cliquer &apos;MIDI Learn&apos; puis envoyer un message CC ou Note depuis votre contrôleur.</source>
        <translation>Clique em &apos;MIDI Learn&apos; e depois envie uma mensagem CC ou Note a partir do seu controlador.</translation>
    </message>
    <message>
        <source>1 = actif, 0 = coupé</source>
        <translation>1 = ativo, 0 = cortado</translation>
    </message>
    <message>
        <source>1 = actif, 0 = mute</source>
        <translation>1 = ativo, 0 = mute</translation>
    </message>
    <message>
        <source>1 = activer, 0 = off</source>
        <translation>1 = ativar, 0 = off</translation>
    </message>
    <message>
        <source>1 = appui, 0 = relâche</source>
        <translation>1 = premido, 0 = solto</translation>
    </message>
    <message>
        <source>1 = blackout, 0 = restaurer</source>
        <translation>1 = blackout, 0 = repor</translation>
    </message>
    <message>
        <source>1 = bypassée, 0 = active</source>
        <translation>1 = em bypass, 0 = ativa</translation>
    </message>
    <message>
        <source>1 = flash, 0 = off</source>
        <translation>1 = flash, 0 = off</translation>
    </message>
    <message>
        <source>1 = mute actif, 0 = off</source>
        <translation>1 = mute ativo, 0 = off</translation>
    </message>
    <message>
        <source>1 = visible, 0 = masquée</source>
        <translation>1 = visível, 0 = oculta</translation>
    </message>
    <message>
        <source>Activer/désactiver un groupe de mute</source>
        <translation>Ativar/desativar um grupo de mute</translation>
    </message>
    <message>
        <source>Afficher/masquer une source</source>
        <translation>Mostrar/ocultar uma fonte</translation>
    </message>
    <message>
        <source>Aller à une cue d&apos;un playback</source>
        <translation>Ir para uma cue de um playback</translation>
    </message>
    <message>
        <source>Arrêter cue</source>
        <translation>Parar cue</translation>
    </message>
    <message>
        <source>Arrêter l&apos;enregistrement</source>
        <translation>Parar a gravação</translation>
    </message>
    <message>
        <source>Arrêter le média de la layer sélectionnée</source>
        <translation>Parar o média da layer selecionada</translation>
    </message>
    <message>
        <source>Arrêter le stream</source>
        <translation>Parar o stream</translation>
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
        <translation>Blackout geral (DBO)</translation>
    </message>
    <message>
        <source>Bouton d&apos;executor (appui)</source>
        <translation>Botão de executor (premir)</translation>
    </message>
    <message>
        <source>Bouton d&apos;executor (relâche)</source>
        <translation>Botão de executor (soltar)</translation>
    </message>
    <message>
        <source>Bus (2 chiffres : 01-16)</source>
        <translation>Bus (2 algarismos: 01-16)</translation>
    </message>
    <message>
        <source>Bus Mix (1-6)</source>
        <translation>Bus Mix (1-6)</translation>
    </message>
    <message>
        <source>Bypasser/rétablir une layer</source>
        <translation>Bypass/repor uma layer</translation>
    </message>
    <message>
        <source>Canal</source>
        <translation>Canal</translation>
    </message>
    <message>
        <source>Canal (2 chiffres : 01-32)</source>
        <translation>Canal (2 algarismos: 01-32)</translation>
    </message>
    <message>
        <source>Canal d&apos;entrée (1-16)</source>
        <translation>Canal de entrada (1-16)</translation>
    </message>
    <message>
        <source>Case</source>
        <translation>Célula</translation>
    </message>
    <message>
        <source>Changer de scène (par index)</source>
        <translation>Mudar de cena (por índice)</translation>
    </message>
    <message>
        <source>Changer de scène (par nom)</source>
        <translation>Mudar de cena (por nome)</translation>
    </message>
    <message>
        <source>Charger une cue (sans démarrer)</source>
        <translation>Carregar uma cue (sem iniciar)</translation>
    </message>
    <message>
        <source>Circuit - Niveau (0–255)</source>
        <translation>Circuito - Nível (0–255)</translation>
    </message>
    <message>
        <source>Clip</source>
        <translation>Clip</translation>
    </message>
    <message>
        <source>Colonne</source>
        <translation>Coluna</translation>
    </message>
    <message>
        <source>Colonne précédente</source>
        <translation>Coluna anterior</translation>
    </message>
    <message>
        <source>Colonne suivante</source>
        <translation>Coluna seguinte</translation>
    </message>
    <message>
        <source>Commande MA (ex : Go+ Executor 201)</source>
        <translation>Comando MA (ex.: Go+ Executor 201)</translation>
    </message>
    <message>
        <source>Couper/rétablir le son d&apos;une source</source>
        <translation>Cortar/repor o som de uma fonte</translation>
    </message>
    <message>
        <source>Couper/rétablir un bus Mix</source>
        <translation>Cortar/repor um bus Mix</translation>
    </message>
    <message>
        <source>Couper/rétablir un canal d&apos;entrée</source>
        <translation>Cortar/repor um canal de entrada</translation>
    </message>
    <message>
        <source>Cue précédente</source>
        <translation>Cue anterior</translation>
    </message>
    <message>
        <source>Cue suivante</source>
        <translation>Cue seguinte</translation>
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
        <translation>Duração (ms)</translation>
    </message>
    <message>
        <source>Déclencher un clip</source>
        <translation>Disparar um clip</translation>
    </message>
    <message>
        <source>Déclencher une colonne</source>
        <translation>Disparar uma coluna</translation>
    </message>
    <message>
        <source>Démarrer cue</source>
        <translation>Iniciar cue</translation>
    </message>
    <message>
        <source>Démarrer l&apos;enregistrement</source>
        <translation>Iniciar a gravação</translation>
    </message>
    <message>
        <source>Démarrer le stream</source>
        <translation>Iniciar o stream</translation>
    </message>
    <message>
        <source>Démuter un canal</source>
        <translation>Tirar o mute a um canal</translation>
    </message>
    <message>
        <source>Execute (grille 1-10)</source>
        <translation>Execute (grelha 1-10)</translation>
    </message>
    <message>
        <source>Executor (1-10)</source>
        <translation>Executor (1-10)</translation>
    </message>
    <message>
        <source>Executor (ex : 101)</source>
        <translation>Executor (ex.: 101)</translation>
    </message>
    <message>
        <source>Executor (ex : 201)</source>
        <translation>Executor (ex.: 201)</translation>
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
        <translation>Fader de um DCA</translation>
    </message>
    <message>
        <source>Fader d&apos;un bus de mix</source>
        <translation>Fader de um bus de mistura</translation>
    </message>
    <message>
        <source>Fader d&apos;un canal</source>
        <translation>Fader de um canal</translation>
    </message>
    <message>
        <source>Flash (pleine intensité) d&apos;un canal</source>
        <translation>Flash (intensidade máxima) de um canal</translation>
    </message>
    <message>
        <source>Flash d&apos;un fader playback</source>
        <translation>Flash de um fader de playback</translation>
    </message>
    <message>
        <source>Flash d&apos;un playback</source>
        <translation>Flash de um playback</translation>
    </message>
    <message>
        <source>GO</source>
        <translation>GO</translation>
    </message>
    <message>
        <source>GO (cue suivante)</source>
        <translation>GO (cue seguinte)</translation>
    </message>
    <message>
        <source>GO sur cue numérotée</source>
        <translation>GO numa cue numerada</translation>
    </message>
    <message>
        <source>GO sur un cuelist</source>
        <translation>GO num cuelist</translation>
    </message>
    <message>
        <source>GO sur un executor</source>
        <translation>GO num executor</translation>
    </message>
    <message>
        <source>GO sur un fader playback</source>
        <translation>GO num fader de playback</translation>
    </message>
    <message>
        <source>GO sur un playback</source>
        <translation>GO num playback</translation>
    </message>
    <message>
        <source>GO sur une cue précise (cuelist.cue)</source>
        <translation>GO numa cue específica (cuelist.cue)</translation>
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
        <translation>Grelha (1-10)</translation>
    </message>
    <message>
        <source>Groupe de mute (1-6)</source>
        <translation>Grupo de mute (1-6)</translation>
    </message>
    <message>
        <source>Halt sur un cuelist</source>
        <translation>Halt num cuelist</translation>
    </message>
    <message>
        <source>ID de cue</source>
        <translation>ID da cue</translation>
    </message>
    <message>
        <source>Index de colonne</source>
        <translation>Índice da coluna</translation>
    </message>
    <message>
        <source>Index de la scène (1 = première)</source>
        <translation>Índice da cena (1 = primeira)</translation>
    </message>
    <message>
        <source>Index de layer</source>
        <translation>Índice da layer</translation>
    </message>
    <message>
        <source>Index de step</source>
        <translation>Índice do step</translation>
    </message>
    <message>
        <source>Intensité (0–1)</source>
        <translation>Intensidade (0–1)</translation>
    </message>
    <message>
        <source>Intensité canal</source>
        <translation>Intensidade do canal</translation>
    </message>
    <message>
        <source>Intensité de groupe</source>
        <translation>Intensidade do grupo</translation>
    </message>
    <message>
        <source>Lancer macro</source>
        <translation>Lançar macro</translation>
    </message>
    <message>
        <source>Lancer scène</source>
        <translation>Lançar cena</translation>
    </message>
    <message>
        <source>Lancer un preset</source>
        <translation>Lançar um preset</translation>
    </message>
    <message>
        <source>Lancer une colonne (par index)</source>
        <translation>Lançar uma coluna (por índice)</translation>
    </message>
    <message>
        <source>Lancer une cue</source>
        <translation>Lançar uma cue</translation>
    </message>
    <message>
        <source>Lancer/arrêter une colonne (par index)</source>
        <translation>Lançar/parar uma coluna (por índice)</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>Layer</translation>
    </message>
    <message>
        <source>Lecture média</source>
        <translation>Reprodução de média</translation>
    </message>
    <message>
        <source>Ligne de commande (tout faire)</source>
        <translation>Linha de comandos (faz tudo)</translation>
    </message>
    <message>
        <source>Liste de cues</source>
        <translation>Lista de cues</translation>
    </message>
    <message>
        <source>Macro - Arrêter (n° ou -1 pour toutes)</source>
        <translation>Macro - Parar (n.º ou -1 para todas)</translation>
    </message>
    <message>
        <source>Macro - Exécuter</source>
        <translation>Macro - Executar</translation>
    </message>
    <message>
        <source>Mettre en pause le média de la layer sélectionnée</source>
        <translation>Pôr em pausa o média da layer selecionada</translation>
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
        <translation>Fazer mute a um canal</translation>
    </message>
    <message>
        <source>Muter/démuter un bus de mix</source>
        <translation>Fazer/tirar mute a um bus de mistura</translation>
    </message>
    <message>
        <source>Niveau (0-100)</source>
        <translation>Nível (0-100)</translation>
    </message>
    <message>
        <source>Niveau (0-1000)</source>
        <translation>Nível (0-1000)</translation>
    </message>
    <message>
        <source>Niveau (0-255)</source>
        <translation>Nível (0-255)</translation>
    </message>
    <message>
        <source>Niveau (0.0-1.0)</source>
        <translation>Nível (0.0-1.0)</translation>
    </message>
    <message>
        <source>Niveau (0.0–1.0)</source>
        <translation>Nível (0.0–1.0)</translation>
    </message>
    <message>
        <source>Niveau (0–100)</source>
        <translation>Nível (0–100)</translation>
    </message>
    <message>
        <source>Niveau (0–255)</source>
        <translation>Nível (0–255)</translation>
    </message>
    <message>
        <source>Niveau (dB : -90 à +10)</source>
        <translation>Nível (dB: -90 a +10)</translation>
    </message>
    <message>
        <source>Niveau (dB×100, -32768 = -∞, 1000 = +10dB)</source>
        <translation>Nível (dB×100, -32768 = -∞, 1000 = +10dB)</translation>
    </message>
    <message>
        <source>Niveau d&apos;un executor</source>
        <translation>Nível de um executor</translation>
    </message>
    <message>
        <source>Niveau d&apos;un fader playback</source>
        <translation>Nível de um fader de playback</translation>
    </message>
    <message>
        <source>Niveau d&apos;un playback</source>
        <translation>Nível de um playback</translation>
    </message>
    <message>
        <source>Niveau de cue</source>
        <translation>Nível da cue</translation>
    </message>
    <message>
        <source>Niveau du Grand Master</source>
        <translation>Nível do Grand Master</translation>
    </message>
    <message>
        <source>Niveau du fader d&apos;un bus Mix (aux/monitor)</source>
        <translation>Nível do fader de um bus Mix (aux/monitor)</translation>
    </message>
    <message>
        <source>Niveau du fader d&apos;un canal d&apos;entrée</source>
        <translation>Nível do fader de um canal de entrada</translation>
    </message>
    <message>
        <source>Niveau master</source>
        <translation>Nível master</translation>
    </message>
    <message>
        <source>Niveau submaster</source>
        <translation>Nível do submaster</translation>
    </message>
    <message>
        <source>Nom de la scène</source>
        <translation>Nome da cena</translation>
    </message>
    <message>
        <source>Nom de la source</source>
        <translation>Nome da fonte</translation>
    </message>
    <message>
        <source>Nom de la source média</source>
        <translation>Nome da fonte de média</translation>
    </message>
    <message>
        <source>Numéro de cue</source>
        <translation>Número da cue</translation>
    </message>
    <message>
        <source>Position du playhead</source>
        <translation>Posição do playhead</translation>
    </message>
    <message>
        <source>Pre-wait (attente avant lancement)</source>
        <translation>Pre-wait (espera antes do lançamento)</translation>
    </message>
    <message>
        <source>Post-wait (attente après fin)</source>
        <translation>Post-wait (espera após o fim)</translation>
    </message>
    <message>
        <source>Auto-follow (enchaîne à la fin de la cue)</source>
        <translation>Auto-follow (encadeia no fim da cue)</translation>
    </message>
    <message>
        <source>Auto-continue (enchaîne au lancement de la cue)</source>
        <translation>Auto-continue (encadeia no lançamento da cue)</translation>
    </message>
    <message>
        <source>Numéro de cuelist</source>
        <translation>Número do cuelist</translation>
    </message>
    <message>
        <source>Numéro de groupe</source>
        <translation>Número do grupo</translation>
    </message>
    <message>
        <source>Numéro de macro</source>
        <translation>Número da macro</translation>
    </message>
    <message>
        <source>Numéro de preset</source>
        <translation>Número do preset</translation>
    </message>
    <message>
        <source>Numéro de scène</source>
        <translation>Número da cena</translation>
    </message>
    <message>
        <source>Numéro de scène (0-99)</source>
        <translation>Número da cena (0-99)</translation>
    </message>
    <message>
        <source>Numéro submaster</source>
        <translation>Número do submaster</translation>
    </message>
    <message>
        <source>N° book (1–63)</source>
        <translation>N.º do book (1–63)</translation>
    </message>
    <message>
        <source>N° circuit (1–512)</source>
        <translation>N.º do circuito (1–512)</translation>
    </message>
    <message>
        <source>N° de cue</source>
        <translation>N.º da cue</translation>
    </message>
    <message>
        <source>N° de cue (0-99)</source>
        <translation>N.º da cue (0-99)</translation>
    </message>
    <message>
        <source>N° de macro</source>
        <translation>N.º da macro</translation>
    </message>
    <message>
        <source>N° de macro (-1 = toutes)</source>
        <translation>N.º da macro (-1 = todas)</translation>
    </message>
    <message>
        <source>N° de scène (0-99)</source>
        <translation>N.º da cena (0-99)</translation>
    </message>
    <message>
        <source>N° de snippet (0-99)</source>
        <translation>N.º do snippet (0-99)</translation>
    </message>
    <message>
        <source>N° submaster</source>
        <translation>N.º do submaster</translation>
    </message>
    <message>
        <source>Opacité (0.0-1.0)</source>
        <translation>Opacidade (0.0-1.0)</translation>
    </message>
    <message>
        <source>Opacité d&apos;une layer</source>
        <translation>Opacidade de uma layer</translation>
    </message>
    <message>
        <source>Opacité de la layer sélectionnée</source>
        <translation>Opacidade da layer selecionada</translation>
    </message>
    <message>
        <source>Pad - Basculer vers registre PRÉPA (X2)</source>
        <translation>Pad - Mudar para o registo PREPARAÇÃO (X2)</translation>
    </message>
    <message>
        <source>Pad - Basculer vers registre SCENE (X1)</source>
        <translation>Pad - Mudar para o registo CENA (X1)</translation>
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
        <translation>Pad - Full (nível máximo)</translation>
    </message>
    <message>
        <source>Pad - GO (séquence courante)</source>
        <translation>Pad - GO (sequência atual)</translation>
    </message>
    <message>
        <source>Pad - Highlight (bascule)</source>
        <translation>Pad - Highlight (alternar)</translation>
    </message>
    <message>
        <source>Pad - Niveau en % (0–100)</source>
        <translation>Pad - Nível em % (0–100)</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Página</translation>
    </message>
    <message>
        <source>Pan (0.0=G, 0.5=C, 1.0=D)</source>
        <translation>Pan (0.0=E, 0.5=C, 1.0=D)</translation>
    </message>
    <message>
        <source>Pan d&apos;un canal</source>
        <translation>Pan de um canal</translation>
    </message>
    <message>
        <source>Panic (Stop All)</source>
        <translation>Panic (Stop All)</translation>
    </message>
    <message>
        <source>Pause (effets audio en decay naturel)</source>
        <translation>Pausa (efeitos de áudio com decay natural)</translation>
    </message>
    <message>
        <source>Pause / Reprendre</source>
        <translation>Pausa / Retomar</translation>
    </message>
    <message>
        <source>Pause d&apos;une cue précise</source>
        <translation>Pausa de uma cue específica</translation>
    </message>
    <message>
        <source>Pause média</source>
        <translation>Pausa de média</translation>
    </message>
    <message>
        <source>Pause sur un fader playback</source>
        <translation>Pausa num fader de playback</translation>
    </message>
    <message>
        <source>Pause sur un playback</source>
        <translation>Pausa num playback</translation>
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
        <translation>Posição do fader (0–255)</translation>
    </message>
    <message>
        <source>Position playback</source>
        <translation>Posição do playback</translation>
    </message>
    <message>
        <source>Position xfade (0–255)</source>
        <translation>Posição do xfade (0–255)</translation>
    </message>
    <message>
        <source>Pourcentage (0–100)</source>
        <translation>Percentagem (0–100)</translation>
    </message>
    <message>
        <source>Prévisualiser cue</source>
        <translation>Pré-visualizar cue</translation>
    </message>
    <message>
        <source>Rappeler un snippet</source>
        <translation>Chamar um snippet</translation>
    </message>
    <message>
        <source>Rappeler une cue console</source>
        <translation>Chamar uma cue da mesa</translation>
    </message>
    <message>
        <source>Rappeler une scène</source>
        <translation>Chamar uma cena</translation>
    </message>
    <message>
        <source>Rappeler une scène (banque A)</source>
        <translation>Chamar uma cena (banco A)</translation>
    </message>
    <message>
        <source>Rappeler une scène (banque B)</source>
        <translation>Chamar uma cena (banco B)</translation>
    </message>
    <message>
        <source>Release d&apos;un playback</source>
        <translation>Release de um playback</translation>
    </message>
    <message>
        <source>Release sur un cuelist</source>
        <translation>Release num cuelist</translation>
    </message>
    <message>
        <source>Relâcher un groupe (override)</source>
        <translation>Libertar um grupo (override)</translation>
    </message>
    <message>
        <source>Reprendre</source>
        <translation>Retomar</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>Resume sur un cuelist</source>
        <translation>Resume num cuelist</translation>
    </message>
    <message>
        <source>Régler le BPM</source>
        <translation>Definir o BPM</translation>
    </message>
    <message>
        <source>Scène précédente</source>
        <translation>Cena anterior</translation>
    </message>
    <message>
        <source>Scène suivante</source>
        <translation>Cena seguinte</translation>
    </message>
    <message>
        <source>Stop (coupe tout immédiatement)</source>
        <translation>Stop (corta tudo imediatamente)</translation>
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
        <translation>Stop da cue numerada</translation>
    </message>
    <message>
        <source>Stop média</source>
        <translation>Stop de média</translation>
    </message>
    <message>
        <source>Submaster - Flash (0=relâche, 255=flash)</source>
        <translation>Submaster - Flash (0=solto, 255=flash)</translation>
    </message>
    <message>
        <source>Submaster - Kill all</source>
        <translation>Submaster - Kill all</translation>
    </message>
    <message>
        <source>Submaster - Master général (0–255)</source>
        <translation>Submaster - Master geral (0–255)</translation>
    </message>
    <message>
        <source>Submaster - Niveau (0–255)</source>
        <translation>Submaster - Nível (0–255)</translation>
    </message>
    <message>
        <source>Submaster - Sélectionner book (1–63)</source>
        <translation>Submaster - Selecionar book (1–63)</translation>
    </message>
    <message>
        <source>Sélectionner une layer (par index)</source>
        <translation>Selecionar uma layer (por índice)</translation>
    </message>
    <message>
        <source>Séquence - Aller au step (index)</source>
        <translation>Sequência - Ir para o step (índice)</translation>
    </message>
    <message>
        <source>Séquence - Aller à la cue (ID)</source>
        <translation>Sequência - Ir para a cue (ID)</translation>
    </message>
    <message>
        <source>Séquence - Charger cue X2 et GO</source>
        <translation>Sequência - Carregar cue X2 e GO</translation>
    </message>
    <message>
        <source>Séquence - Crossfade (0–255)</source>
        <translation>Sequência - Crossfade (0–255)</translation>
    </message>
    <message>
        <source>Séquence - Fader X1 Scene (0–255)</source>
        <translation>Sequência - Fader X1 Cena (0–255)</translation>
    </message>
    <message>
        <source>Séquence - Fader X2 Prépa (0–255)</source>
        <translation>Sequência - Fader X2 Preparação (0–255)</translation>
    </message>
    <message>
        <source>Séquence - GO</source>
        <translation>Sequência - GO</translation>
    </message>
    <message>
        <source>Séquence - GO BACK</source>
        <translation>Sequência - GO BACK</translation>
    </message>
    <message>
        <source>Séquence - Master de scène (0–255)</source>
        <translation>Sequência - Master de cena (0–255)</translation>
    </message>
    <message>
        <source>Séquence - Pause / Reprendre</source>
        <translation>Sequência - Pausa / Retomar</translation>
    </message>
    <message>
        <source>Séquence - Step précédent</source>
        <translation>Sequência - Step anterior</translation>
    </message>
    <message>
        <source>Séquence - Step suivant</source>
        <translation>Sequência - Step seguinte</translation>
    </message>
    <message>
        <source>Tap tempo</source>
        <translation>Tap tempo</translation>
    </message>
    <message>
        <source>Transition (type + durée)</source>
        <translation>Transição (tipo + duração)</translation>
    </message>
    <message>
        <source>Type (Fade, Cut, Stinger...)</source>
        <translation>Type (Fade, Cut, Stinger...)</translation>
    </message>
    <message>
        <source>Vider une layer</source>
        <translation>Esvaziar uma layer</translation>
    </message>
    <message>
        <source>Volume d&apos;une source</source>
        <translation>Volume de uma fonte</translation>
    </message>
    <message>
        <source>cuelist.cue (ex : 1.5)</source>
        <translation>cuelist.cue (ex.: 1.5)</translation>
    </message>
    <message>
        <source>Démarrage</source>
        <translation>Arranque</translation>
    </message>
    <message>
        <source>  Nouveau Torvaline</source>
        <translation>  Novo Torvaline</translation>
    </message>
    <message>
        <source>Créer un projet vide</source>
        <translation>Criar um projeto vazio</translation>
    </message>
    <message>
        <source>  Ouvrir un projet</source>
        <translation>  Abrir um projeto</translation>
    </message>
    <message>
        <source>Parcourir les fichiers .tvx</source>
        <translation>Procurar ficheiros .tvx</translation>
    </message>
    <message>
        <source>Projets récents</source>
        <translation>Projetos recentes</translation>
    </message>
    <message>
        <source>Aucun projet récent</source>
        <translation>Nenhum projeto recente</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>Mise à jour disponible</source>
        <translation>Atualização disponível</translation>
    </message>
    <message>
        <source>Télécharger</source>
        <translation>Transferir</translation>
    </message>
    <message>
        <source>Ouvrir un projet Torvaline</source>
        <translation>Abrir um projeto Torvaline</translation>
    </message>
    <message>
        <source>Torvaline (*.tvx);;Tous les fichiers (*)</source>
        <translation>Torvaline (*.tvx);;Todos os ficheiros (*)</translation>
    </message>
    <message>
        <source>Prêt</source>
        <translation>Pronto</translation>
    </message>
    <message>
        <source>Fichier</source>
        <translation>Ficheiro</translation>
    </message>
    <message>
        <source>Nouveau projet</source>
        <translation>Novo projeto</translation>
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
        <translation>Ajuda</translation>
    </message>
    <message>
        <source>LICENCE</source>
        <translation>LICENÇA</translation>
    </message>
    <message>
        <source>LICENCES TIERCES</source>
        <translation>LICENÇAS DE TERCEIROS</translation>
    </message>
    <message>
        <source>Voir les journaux</source>
        <translation>Ver os registos</translation>
    </message>
    <message>
        <source>À propos de Torvaline</source>
        <translation>Acerca do Torvaline</translation>
    </message>
    <message>
        <source>Placer le playhead</source>
        <translation>Colocar o playhead</translation>
    </message>
    <message>
        <source>Verrouiller le déplacement des cues (drag &amp; drop)</source>
        <translation>Bloquear a deslocação das cues (arrastar e largar)</translation>
    </message>
    <message>
        <source>Inspector</source>
        <translation>Inspetor</translation>
    </message>
    <message>
        <source>Afficher / Masquer l&apos;inspector (Ctrl+I)</source>
        <translation>Mostrar / Ocultar o inspetor (Ctrl+I)</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferências</translation>
    </message>
    <message>
        <source>Préférences</source>
        <translation>Preferências</translation>
    </message>
    <message>
        <source>Console de sortie générale (Master + 10 canaux)</source>
        <translation>Mesa de saída geral (Master + 10 canais)</translation>
    </message>
    <message>
        <source>Moniteur de prévisualisation vidéo</source>
        <translation>Monitor de pré-visualização de vídeo</translation>
    </message>
    <message>
        <source>Erreur</source>
        <translation>Erro</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir:</source>
        <translation>Impossível abrir:</translation>
    </message>
    <message>
        <source>Enregistrer sous</source>
        <translation>Guardar como</translation>
    </message>
    <message>
        <source>Créer un bundle...</source>
        <translation>Criar um pacote...</translation>
    </message>
    <message>
        <source>Créer un bundle</source>
        <translation>Criar um pacote</translation>
    </message>
    <message>
        <source>Nommer le bundle :</source>
        <translation>Nome do pacote:</translation>
    </message>
    <message>
        <source>Nom du dossier :</source>
        <translation>Nome da pasta:</translation>
    </message>
    <message>
        <source>Nom du fichier .tvx :</source>
        <translation>Nome do ficheiro .tvx:</translation>
    </message>
    <message>
        <source>Créer</source>
        <translation>Criar</translation>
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
        <translation>Enviar os comandos em UDP para {adresse}.</translation>
    </message>
    <message>
        <source>Liste lisible aussi en OSC Query : {url}</source>
        <translation>Lista também legível em OSC Query: {url}</translation>
    </message>
    <message>
        <source>Le serveur OSC entrant est arrêté : l&apos;activer dans Préférences &gt; OSC.</source>
        <translation>O servidor OSC de entrada está parado: ative-o em Preferências &gt; OSC.</translation>
    </message>
    <message>
        <source>Il n&apos;écoute que sur cet ordinateur : pour piloter depuis le réseau, choisir une autre interface dans Préférences &gt; OSC.</source>
        <translation>Só escuta neste computador: para controlar a partir da rede, escolha outra interface em Preferências &gt; OSC.</translation>
    </message>
    <message>
        <source>Accepter aussi l&apos;OSC en TCP</source>
        <translation>Aceitar também OSC em TCP</translation>
    </message>
    <message>
        <source>Désactivé par défaut. À activer pour un contrôleur qui n&apos;envoie qu&apos;en TCP : même numéro de port que l&apos;UDP, les deux encadrements TCP (OSC 1.0 et OSC 1.1 SLIP) sont reconnus automatiquement.</source>
        <translation>Desativado por predefinição. Ative-o para um controlador que só envia em TCP: mesmo número de porta que o UDP; os dois enquadramentos TCP (OSC 1.0 e OSC 1.1 SLIP) são reconhecidos automaticamente.</translation>
    </message>
    <message>
        <source>UDP uniquement</source>
        <translation>Apenas UDP</translation>
    </message>
    <message>
        <source>UDP et TCP</source>
        <translation>UDP e TCP</translation>
    </message>
    <message>
        <source>UDP uniquement (TCP indisponible : {raison})</source>
        <translation>Apenas UDP (TCP indisponível: {raison})</translation>
    </message>
    <message>
        <source>Transport : {etat}</source>
        <translation>Transporte: {etat}</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>Endereço</translation>
    </message>
    <message>
        <source>Argument</source>
        <translation>Argumento</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descrição</translation>
    </message>
    <message>
        <source>Exemple</source>
        <translation>Exemplo</translation>
    </message>
    <message>
        <source>numéro de cue</source>
        <translation>número da cue</translation>
    </message>
    <message>
        <source>aucun</source>
        <translation>nenhum</translation>
    </message>
    <message>
        <source>Réglages OSC...</source>
        <translation>Definições OSC...</translation>
    </message>
    <message>
        <source>GO - avancer le playhead</source>
        <translation>GO - avançar o playhead</translation>
    </message>
    <message>
        <source>Reprendre la lecture</source>
        <translation>Retomar a reprodução</translation>
    </message>
    <message>
        <source>Cue suivante (playhead +1)</source>
        <translation>Cue seguinte (playhead +1)</translation>
    </message>
    <message>
        <source>Cue précédente (playhead -1)</source>
        <translation>Cue anterior (playhead -1)</translation>
    </message>
    <message>
        <source>GO sur la cue numérotée</source>
        <translation>GO na cue numerada</translation>
    </message>
    <message>
        <source>Stop la cue numérotée</source>
        <translation>Stop da cue numerada</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>À propos</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>  Next: -- (fin)</source>
        <translation>  Seguinte: -- (fim)</translation>
    </message>
    <message>
        <source>Aucune cue sélectionnée</source>
        <translation>Nenhuma cue selecionada</translation>
    </message>
    <message>
        <source>Identité</source>
        <translation>Identidade</translation>
    </message>
    <message>
        <source>Numéro:</source>
        <translation>Número:</translation>
    </message>
    <message>
        <source>Nom:</source>
        <translation>Nome:</translation>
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
        <translation>Tempos</translation>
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
        <translation>Auto-follow (lança a seguinte quando esta terminar)</translation>
    </message>
    <message>
        <source>Auto-continue (lance la suivante en même temps)</source>
        <translation>Auto-continue (lança a seguinte ao mesmo tempo)</translation>
    </message>
    <message>
        <source>Réglages</source>
        <translation>Definições</translation>
    </message>
    <message>
        <source>Fichier Audio</source>
        <translation>Ficheiro de áudio</translation>
    </message>
    <message>
        <source>Fichier:</source>
        <translation>Ficheiro:</translation>
    </message>
    <message>
        <source>Début:</source>
        <translation>Início:</translation>
    </message>
    <message>
        <source>Fin:</source>
        <translation>Fim:</translation>
    </message>
    <message>
        <source>(fin du fichier)</source>
        <translation>(fim do ficheiro)</translation>
    </message>
    <message>
        <source>Infini</source>
        <translation>Infinito</translation>
    </message>
    <message>
        <source>fois</source>
        <translation>vezes</translation>
    </message>
    <message>
        <source>Forme d&apos;onde</source>
        <translation>Forma de onda</translation>
    </message>
    <message>
        <source>Fichier Vidéo</source>
        <translation>Ficheiro de vídeo</translation>
    </message>
    <message>
        <source>Géométrie</source>
        <translation>Geometria</translation>
    </message>
    <message>
        <source>Effets</source>
        <translation>Efeitos</translation>
    </message>
    <message>
        <source>Effets audio</source>
        <translation>Efeitos de áudio</translation>
    </message>
    <message>
        <source>Vitesse:</source>
        <translation>Velocidade:</translation>
    </message>
    <message>
        <source>Vitesse :</source>
        <translation>Velocidade:</translation>
    </message>
    <message>
        <source>Vitesse de lecture</source>
        <translation>Velocidade de reprodução</translation>
    </message>
    <message>
        <source>Vitesse de lecture (change aussi la hauteur, comme une bande à vitesse variable)</source>
        <translation>Velocidade de reprodução (altera também o tom, como uma fita a velocidade variável)</translation>
    </message>
    <message>
        <source>Égaliseur 16 bandes</source>
        <translation>Equalizador de 16 bandas</translation>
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
        <translation>Tamanho:</translation>
    </message>
    <message>
        <source>Amortissement :</source>
        <translation>Amortecimento:</translation>
    </message>
    <message>
        <source>Mix :</source>
        <translation>Mix:</translation>
    </message>
    <message>
        <source>Réinjection :</source>
        <translation>Realimentação:</translation>
    </message>
    <message>
        <source>Temps :</source>
        <translation>Tempo:</translation>
    </message>
    <message>
        <source>Égaliseur (Graves/Aigus)</source>
        <translation>Equalizador (Graves/Agudos)</translation>
    </message>
    <message>
        <source>Compresseur / Limiteur</source>
        <translation>Compressor / Limitador</translation>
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
        <translation>Limiar:</translation>
    </message>
    <message>
        <source>Ratio :</source>
        <translation>Ratio:</translation>
    </message>
    <message>
        <source>Gain de sortie :</source>
        <translation>Ganho de saída:</translation>
    </message>
    <message>
        <source>Activé</source>
        <translation>Ativado</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturação</translation>
    </message>
    <message>
        <source>Contraste</source>
        <translation>Contraste</translation>
    </message>
    <message>
        <source>Luminosité</source>
        <translation>Luminosidade</translation>
    </message>
    <message>
        <source>Noir et blanc</source>
        <translation>Preto e branco</translation>
    </message>
    <message>
        <source>Sépia</source>
        <translation>Sépia</translation>
    </message>
    <message>
        <source>Saturation :</source>
        <translation>Saturação:</translation>
    </message>
    <message>
        <source>Contraste :</source>
        <translation>Contraste:</translation>
    </message>
    <message>
        <source>Luminosité :</source>
        <translation>Luminosidade:</translation>
    </message>
    <message>
        <source>Intensité :</source>
        <translation>Intensidade:</translation>
    </message>
    <message>
        <source>Intensité effet :</source>
        <translation>Intensidade do efeito:</translation>
    </message>
    <message>
        <source>Plein écran</source>
        <translation>Ecrã inteiro</translation>
    </message>
    <message>
        <source>Opacité:</source>
        <translation>Opacidade:</translation>
    </message>
    <message>
        <source>Proportions liées</source>
        <translation>Proporções ligadas</translation>
    </message>
    <message>
        <source>Conserver les proportions X/Y</source>
        <translation>Manter as proporções X/Y</translation>
    </message>
    <message>
        <source>Position:</source>
        <translation>Posição:</translation>
    </message>
    <message>
        <source>Rotation:</source>
        <translation>Rotação:</translation>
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
        <translation>Clique para inserir um valor dB</translation>
    </message>
    <message>
        <source>📋 Coller les réglages console</source>
        <translation>📋 Colar as definições da mesa</translation>
    </message>
    <message>
        <source>Fichier Image</source>
        <translation>Ficheiro de imagem</translation>
    </message>
    <message>
        <source>Durée:</source>
        <translation>Duração:</translation>
    </message>
    <message>
        <source>(tenu jusqu&apos;à stop)</source>
        <translation>(mantida até ao stop)</translation>
    </message>
    <message>
        <source>Contenu du groupe</source>
        <translation>Conteúdo do grupo</translation>
    </message>
    <message>
        <source>＋ Ajouter un fichier</source>
        <translation>＋ Adicionar um ficheiro</translation>
    </message>
    <message>
        <source>− Supprimer</source>
        <translation>− Remover</translation>
    </message>
    <message>
        <source>Ajouter des fichiers</source>
        <translation>Adicionar ficheiros</translation>
    </message>
    <message>
        <source>Sortie MIDI</source>
        <translation>Saída MIDI</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Porta:</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Mensagens</translation>
    </message>
    <message>
        <source>+ Ajouter</source>
        <translation>+ Adicionar</translation>
    </message>
    <message>
        <source>- Supprimer</source>
        <translation>- Remover</translation>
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
        <translation>(manual - host/porta direto)</translation>
    </message>
    <message>
        <source>Action banque</source>
        <translation>Ação do banco</translation>
    </message>
    <message>
        <source>Action :</source>
        <translation>Ação:</translation>
    </message>
    <message>
        <source>Préférences - Torvaline</source>
        <translation>Preferências - Torvaline</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>Validar</translation>
    </message>
    <message>
        <source>Apparence</source>
        <translation>Aspeto</translation>
    </message>
    <message>
        <source>Thème:</source>
        <translation>Tema:</translation>
    </message>
    <message>
        <source>Protection GO (Tremble Time)</source>
        <translation>Proteção GO (Tremble Time)</translation>
    </message>
    <message>
        <source>Activer le délai minimum entre deux GO</source>
        <translation>Ativar o intervalo mínimo entre dois GO</translation>
    </message>
    <message>
        <source>Délai minimum:</source>
        <translation>Intervalo mínimo:</translation>
    </message>
    <message>
        <source>Comportement Stop All (Ctrl+H)</source>
        <translation>Comportamento do Stop All (Ctrl+H)</translation>
    </message>
    <message>
        <source>Fondu avant arrêt (fade out)</source>
        <translation>Fade antes de parar (fade out)</translation>
    </message>
    <message>
        <source>Durée du fondu :</source>
        <translation>Duração do fade:</translation>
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
        <translation>Adicionar</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Remover</translation>
    </message>
    <message>
        <source>Interface:</source>
        <translation>Interface:</translation>
    </message>
    <message>
        <source>Canaux:</source>
        <translation>Canais:</translation>
    </message>
    <message>
        <source>Rafraîchir interfaces</source>
        <translation>Atualizar interfaces</translation>
    </message>
    <message>
        <source>Canal patch</source>
        <translation>Canal do patch</translation>
    </message>
    <message>
        <source>Noms des canaux physiques</source>
        <translation>Nomes dos canais físicos</translation>
    </message>
    <message>
        <source>Surface multiscreen (s&apos;étend sur plusieurs sorties)</source>
        <translation>Superfície multiscreen (estende-se por várias saídas)</translation>
    </message>
    <message>
        <source>Sorties supplémentaires :</source>
        <translation>Saídas adicionais:</translation>
    </message>
    <message>
        <source>Nom de la sortie</source>
        <translation>Nome da saída</translation>
    </message>
    <message>
        <source>Écran physique:</source>
        <translation>Ecrã físico:</translation>
    </message>
    <message>
        <source>Mire:</source>
        <translation>Padrão de teste:</translation>
    </message>
    <message>
        <source>Lancer la mire</source>
        <translation>Mostrar o padrão de teste</translation>
    </message>
    <message>
        <source>Arrêter la mire</source>
        <translation>Parar o padrão de teste</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>Modo:</translation>
    </message>
    <message>
        <source>Linéaire</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>Activer</source>
        <translation>Ativar</translation>
    </message>
    <message>
        <source>Réinitialiser blend</source>
        <translation>Repor blend</translation>
    </message>
    <message>
        <source>Réinitialiser keystone</source>
        <translation>Repor keystone</translation>
    </message>
    <message>
        <source>Raccourcis clavier</source>
        <translation>Atalhos de teclado</translation>
    </message>
    <message>
        <source>Raccourcis MIDI (MIDI Learn)</source>
        <translation>Atalhos MIDI (MIDI Learn)</translation>
    </message>
    <message>
        <source>Réinitialiser les défauts</source>
        <translation>Repor as predefinições</translation>
    </message>
    <message>
        <source>Console de sortie</source>
        <translation>Mesa de saída</translation>
    </message>
    <message>
        <source>📋 Copier les réglages</source>
        <translation>📋 Copiar as definições</translation>
    </message>
    <message>
        <source>Reset tout à 0 dB</source>
        <translation>Repor tudo a 0 dB</translation>
    </message>
    <message>
        <source>Cliquer MIDI sur un fader pour assigner un contrôleur</source>
        <translation>Clique em MIDI num fader para atribuir um controlador</translation>
    </message>
    <message>
        <source>Aucun port MIDI disponible</source>
        <translation>Nenhuma porta MIDI disponível</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir les ports MIDI</source>
        <translation>Impossível abrir as portas MIDI</translation>
    </message>
    <message>
        <source>  Médias actifs</source>
        <translation>  Médias ativos</translation>
    </message>
    <message>
        <source>Arrêter ce média</source>
        <translation>Parar este média</translation>
    </message>
    <message>
        <source>  (aucun média en lecture)</source>
        <translation>  (nenhum média em reprodução)</translation>
    </message>
    <message>
        <source>Ajouter Cue</source>
        <translation>Adicionar cue</translation>
    </message>
    <message>
        <source>Copier  Ctrl+C</source>
        <translation>Copiar  Ctrl+C</translation>
    </message>
    <message>
        <source>Coller  Ctrl+V</source>
        <translation>Colar  Ctrl+V</translation>
    </message>
    <message>
        <source>Dupliquer</source>
        <translation>Duplicar</translation>
    </message>
    <message>
        <source>Placer le playhead ici</source>
        <translation>Colocar o playhead aqui</translation>
    </message>
    <message>
        <source>Lire depuis le curseur</source>
        <translation>Reproduzir a partir do cursor</translation>
    </message>
    <message>
        <source>Curseur</source>
        <translation>Cursor</translation>
    </message>
    <message>
        <source>Cliquez dans la règle pour poser un curseur, puis lancez la lecture depuis cet instant</source>
        <translation>Clique na régua para colocar um cursor e depois lance a reprodução a partir desse instante</translation>
    </message>
    <message>
        <source>Lance le bloc comme si le temps du curseur s&apos;était écoulé : médias placés au bon endroit, attentes à venir armées, commandes externes déjà passées non renvoyées. Entrée lance, Alt + flèches déplacent le curseur</source>
        <translation>Lança o bloco como se o tempo do cursor já tivesse decorrido: médias colocados no ponto certo, esperas futuras armadas, comandos externos já passados não reenviados. Enter lança, Alt + setas movem o cursor</translation>
    </message>
    <message>
        <source>Lecture depuis {t}</source>
        <translation>A reproduzir a partir de {t}</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Éditer l&apos;enveloppe de volume : le gain varie dans le temps, directement sur la forme d&apos;onde</source>
        <translation>Editar o envelope de volume: o ganho varia ao longo do tempo, diretamente na forma de onda</translation>
    </message>
    <message>
        <source>Supprimer tous les points de l&apos;enveloppe de volume</source>
        <translation>Eliminar todos os pontos do envelope de volume</translation>
    </message>
    <message>
        <source>Supprimer tous les points de l&apos;enveloppe de volume ?</source>
        <translation>Eliminar todos os pontos do envelope de volume?</translation>
    </message>
    <message>
        <source>Enveloppe de volume</source>
        <translation>Envelope de volume</translation>
    </message>
    <message>
        <source>  Clic = ajouter un point  |  Glisser = déplacer  |  Clic droit ou Suppr = retirer  |  Flèches = clavier</source>
        <translation>  Clique = adicionar um ponto  |  Arrastar = mover  |  Clique direito ou Delete = retirar  |  Setas = teclado</translation>
    </message>
    <message>
        <source>silence</source>
        <translation>silêncio</translation>
    </message>
    <message>
        <source>Point {i} sur {n} : {t}, {db}</source>
        <translation>Ponto {i} de {n}: {t}, {db}</translation>
    </message>
    <message>
        <source>- Aucune source -</source>
        <translation>- Nenhuma fonte -</translation>
    </message>
    <message>
        <source>En attente</source>
        <translation>Em espera</translation>
    </message>
    <message>
        <source>Connecté</source>
        <translation>Ligado</translation>
    </message>
    <message>
        <source>Aucune source sélectionnée</source>
        <translation>Nenhuma fonte selecionada</translation>
    </message>
    <message>
        <source>Sombre</source>
        <translation>Escuro</translation>
    </message>
    <message>
        <source>Gris</source>
        <translation>Cinzento</translation>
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
        <translation>O tema é aplicado após validação (OK ou Aplicar).</translation>
    </message>
    <message>
        <source>Aucun fichier</source>
        <translation>Nenhum ficheiro</translation>
    </message>
    <message>
        <source>Fichier introuvable sur cette machine</source>
        <translation>Ficheiro não encontrado nesta máquina</translation>
    </message>
    <message>
        <source>(surface non locale)</source>
        <translation>(superfície não local)</translation>
    </message>
    <message>
        <source>Session coworking...</source>
        <translation>Sessão de coworking...</translation>
    </message>
    <message>
        <source>Chargement...</source>
        <translation>A carregar...</translation>
    </message>
    <message>
        <source>Pas de piste audio dans ce fichier</source>
        <translation>Nenhuma faixa de áudio neste ficheiro</translation>
    </message>
    <message>
        <source>Flux audio vide</source>
        <translation>Fluxo de áudio vazio</translation>
    </message>
    <message>
        <source>  Glisser marqueurs  |  Molette = zoom  |  Clic-glisser = pan</source>
        <translation>  Arrastar marcadores  |  Roda = zoom  |  Clicar-arrastar = pan</translation>
    </message>
    <message>
        <source>  Glisser marqueurs  |  Molette = zoom  |  Clic-glisser = pan  |  Ascenseur = déplacement</source>
        <translation>  Arrastar marcadores  |  Roda = zoom  |  Clicar-arrastar = pan  |  Barra de deslocamento = deslocação</translation>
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
        <translation>Pause All</translation>
    </message>
    <message>
        <source>🎚 Console</source>
        <translation>🎚 Mesa</translation>
    </message>
    <message>
        <source>📺 Preview</source>
        <translation>📺 Preview</translation>
    </message>
    <message>
        <source>▶  Reprendre</source>
        <translation>▶  Retomar</translation>
    </message>
    <message>
        <source>▶  Reprendre tout</source>
        <translation>▶  Retomar tudo</translation>
    </message>
    <message>
        <source>Source :</source>
        <translation>Fonte:</translation>
    </message>
    <message>
        <source>Rafraîchir la liste des sorties</source>
        <translation>Atualizar a lista de saídas</translation>
    </message>
    <message>
        <source>Clic+glisser haut/bas  |  Double-clic pour saisir</source>
        <translation>Clicar+arrastar cima/baixo  |  Duplo clique para introduzir</translation>
    </message>
    <message>
        <source>Aucune surface assignée - la cue ne peut pas être lancée</source>
        <translation>Nenhuma superfície atribuída - a cue não pode ser lançada</translation>
    </message>
    <message>
        <source>assigné - la cue ne peut pas être lancée</source>
        <translation>atribuído - a cue não pode ser lançada</translation>
    </message>
    <message>
        <source>Aucun fichier audio assigné - la cue ne peut pas être lancée</source>
        <translation>Nenhum ficheiro de áudio atribuído - a cue não pode ser lançada</translation>
    </message>
    <message>
        <source>Aucune cue cible - le fade ne peut pas être lancé</source>
        <translation>Nenhuma cue alvo - o fade não pode ser lançado</translation>
    </message>
    <message>
        <source>✓ Réglages copiés - utiliser &apos;Coller&apos; dans le Mixer Routing d&apos;une cue</source>
        <translation>✓ Definições copiadas - usar &apos;Colar&apos; no Mixer Routing de uma cue</translation>
    </message>
    <message>
        <source>Clic pour fermer</source>
        <translation>Clique para fechar</translation>
    </message>
    <message>
        <source>Pas de réglages supplémentaires.</source>
        <translation>Sem definições adicionais.</translation>
    </message>
    <message>
        <source>Cliquer pour saisir une valeur dB
20 = -20dB, +5 = +5dB</source>
        <translation>Clique para inserir um valor dB
20 = -20dB, +5 = +5dB</translation>
    </message>
    <message>
        <source>Applique master + 10 canaux copiés depuis la console de sortie</source>
        <translation>Aplica master + 10 canais copiados da mesa de saída</translation>
    </message>
    <message>
        <source>Grille blanche / fond noir</source>
        <translation>Grelha branca / fundo preto</translation>
    </message>
    <message>
        <source>Grille noire / fond blanc</source>
        <translation>Grelha preta / fundo branco</translation>
    </message>
    <message>
        <source>Clic-glisser pour déplacer un point  |  vert = déplacé  |  orange = sélectionné</source>
        <translation>Clicar-arrastar para mover um ponto  |  verde = movido  |  laranja = selecionado</translation>
    </message>
    <message>
        <source>Sortie vidéo:</source>
        <translation>Saída de vídeo:</translation>
    </message>
    <message>
        <source>Appliquer résolution de la sortie</source>
        <translation>Aplicar a resolução da saída</translation>
    </message>
    <message>
        <source>Calculer dimensions depuis les sorties sélectionnées</source>
        <translation>Calcular as dimensões a partir das saídas selecionadas</translation>
    </message>
    <message>
        <source>Réinitialiser l&apos;échelle (100% × 100%)</source>
        <translation>Repor a escala (100% × 100%)</translation>
    </message>
    <message>
        <source>Réinitialiser la position (0, 0)</source>
        <translation>Repor a posição (0, 0)</translation>
    </message>
    <message>
        <source>Rotation axe X</source>
        <translation>Rotação eixo X</translation>
    </message>
    <message>
        <source>Rotation axe Y</source>
        <translation>Rotação eixo Y</translation>
    </message>
    <message>
        <source>Rotation axe Z</source>
        <translation>Rotação eixo Z</translation>
    </message>
    <message>
        <source>Réinitialiser les rotations (0°)</source>
        <translation>Repor as rotações (0°)</translation>
    </message>
    <message>
        <source>Erreur de sauvegarde</source>
        <translation>Erro ao guardar</translation>
    </message>
    <message>
        <source>Zoom arrière (molette aussi)</source>
        <translation>Reduzir zoom (também com a roda)</translation>
    </message>
    <message>
        <source>Zoom avant (molette aussi)</source>
        <translation>Aumentar zoom (também com a roda)</translation>
    </message>
    <message>
        <source>Réinitialiser le zoom</source>
        <translation>Repor o zoom</translation>
    </message>
    <message>
        <source>Patch non configuré (interface = Aucune)</source>
        <translation>Patch não configurado (interface = Nenhuma)</translation>
    </message>
    <message>
        <source>Langue changée</source>
        <translation>Idioma alterado</translation>
    </message>
    <message>
        <source>La nouvelle langue sera appliquée aux fenêtres déjà ouvertes après un redémarrage de Torvaline.</source>
        <translation>O novo idioma será aplicado às janelas já abertas após reiniciar o Torvaline.</translation>
    </message>
    <message>
        <source>Quitter Torvaline</source>
        <translation>Sair do Torvaline</translation>
    </message>
    <message>
        <source>Voulez-vous vraiment quitter Torvaline ?</source>
        <translation>Quer mesmo sair do Torvaline?</translation>
    </message>
    <message>
        <source>Oui</source>
        <translation>Sim</translation>
    </message>
    <message>
        <source>Non</source>
        <translation>Não</translation>
    </message>
    <message>
        <source>Aucune</source>
        <translation>Nenhuma</translation>
    </message>
    <message>
        <source>Rouge</source>
        <translation>Vermelho</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Laranja</translation>
    </message>
    <message>
        <source>Jaune</source>
        <translation>Amarelo</translation>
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
        <translation>Castanho</translation>
    </message>
    <message>
        <source>Personnalisée…</source>
        <translation>Personalizada…</translation>
    </message>
    <message>
        <source>Couleur:</source>
        <translation>Cor:</translation>
    </message>
    <message>
        <source>Session coworking fermée</source>
        <translation>Sessão de coworking terminada</translation>
    </message>
    <message>
        <source>Couleur personnalisée</source>
        <translation>Cor personalizada</translation>
    </message>
    <message>
        <source>Rendu vidéo</source>
        <translation>Renderização de vídeo</translation>
    </message>
    <message>
        <source>Accélération GPU (OpenGL)</source>
        <translation>Aceleração GPU (OpenGL)</translation>
    </message>
    <message>
        <source>Décharge la lecture vidéo sur la carte graphique (recommandé pour plusieurs vidéos simultanées et la 4K), géométrie de la surface comprise (warp, keystone, edge blending, forme, masque, vidéo sphérique). Une sortie reste en rendu logiciel si la cue a une rotation, si c&apos;est une cue Texte, si un effet vidéo est actif, ou si le moniteur de prévisualisation est ouvert. L&apos;aperçu de l&apos;inspecteur est toujours en rendu logiciel. Prend effet à la prochaine lecture.</source>
        <translation>Transfere a reprodução de vídeo para a placa gráfica (recomendado para vários vídeos em simultâneo e para 4K), incluindo a geometria da superfície (warp, keystone, edge blending, forma, máscara, vídeo esférico). Uma saída fica em renderização por software se a cue tiver rotação, se for uma cue Texto, se um efeito de vídeo estiver ativo ou se o monitor de pré-visualização estiver aberto. A pré-visualização do inspetor é sempre renderizada por software. Entra em vigor na próxima reprodução.</translation>
    </message>
    <message>
        <source>accélération GPU désactivée</source>
        <translation>aceleração GPU desativada</translation>
    </message>
    <message>
        <source>forcé par la variable TVX_RENDU_LOGICIEL=1</source>
        <translation>forçado pela variável TVX_RENDU_LOGICIEL=1</translation>
    </message>
    <message>
        <source>aperçu de l&apos;inspecteur</source>
        <translation>pré-visualização do inspetor</translation>
    </message>
    <message>
        <source>moniteur de prévisualisation ouvert</source>
        <translation>monitor de pré-visualização aberto</translation>
    </message>
    <message>
        <source>rotation sur la cue</source>
        <translation>rotação na cue</translation>
    </message>
    <message>
        <source>cue Texte</source>
        <translation>cue Texto</translation>
    </message>
    <message>
        <source>réglages de surface illisibles</source>
        <translation>definições de superfície ilegíveis</translation>
    </message>
    <message>
        <source>effet vidéo actif</source>
        <translation>efeito de vídeo ativo</translation>
    </message>
    <message>
        <source>OpenGL indisponible, détail dans le journal</source>
        <translation>OpenGL indisponível, detalhes no registo</translation>
    </message>
    <message>
        <source>OpenGL sur le processeur (sans carte graphique), rendu logiciel plus rapide</source>
        <translation>OpenGL no processador (sem placa gráfica), a renderização por software é mais rápida</translation>
    </message>
    <message>
        <source>Dernière sortie vidéo : aucune depuis le démarrage</source>
        <translation>Última saída de vídeo: nenhuma desde o arranque</translation>
    </message>
    <message>
        <source>Dernière sortie vidéo : rendu GPU</source>
        <translation>Última saída de vídeo: renderização GPU</translation>
    </message>
    <message>
        <source>Dernière sortie vidéo : rendu logiciel</source>
        <translation>Última saída de vídeo: renderização por software</translation>
    </message>
    <message>
        <source>Arc-en-ciel</source>
        <translation>Arco-íris</translation>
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
        <translation>Notas</translation>
    </message>
    <message>
        <source>Cible</source>
        <translation>Alvo</translation>
    </message>
    <message>
        <source>  Next:</source>
        <translation>  Seguinte:</translation>
    </message>
    <message>
        <source>Un problème avec Torvaline ? Générez un fichier de diagnostic à joindre à votre message pour support@torvaline.org, ou consultez l&apos;aide en ligne.</source>
        <translation>Um problema com o Torvaline? Gere um ficheiro de diagnóstico para anexar à sua mensagem para support@torvaline.org, ou consulte a ajuda online.</translation>
    </message>
    <message>
        <source>Générer un fichier de diagnostic...</source>
        <translation>Gerar um ficheiro de diagnóstico...</translation>
    </message>
    <message>
        <source>Aide en ligne</source>
        <translation>Ajuda online</translation>
    </message>
    <message>
        <source>Fichier créé</source>
        <translation>Ficheiro criado</translation>
    </message>
    <message>
        <source>Fichier créé sur le Bureau :
{name}

Envoyez-le en pièce jointe à support@torvaline.org en décrivant le problème rencontré.</source>
        <translation>Ficheiro criado no Ambiente de Trabalho:
{name}

Envie-o em anexo para support@torvaline.org, descrevendo o problema encontrado.</translation>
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
        <translation>(vazio se não houver autenticação)</translation>
    </message>
    <message>
        <source>Mot de passe :</source>
        <translation>Palavra-passe:</translation>
    </message>
    <message>
        <source>Interface réseau :</source>
        <translation>Interface de rede:</translation>
    </message>
    <message>
        <source>Commande :</source>
        <translation>Comando:</translation>
    </message>
    <message>
        <source>Vidéoprojecteur :</source>
        <translation>Videoprojetor:</translation>
    </message>
    <message>
        <source>(aucun)</source>
        <translation>(nenhum)</translation>
    </message>
    <message>
        <source>Aucun vidéoprojecteur assigné - la cue ne peut pas être lancée</source>
        <translation>Nenhum videoprojetor atribuído - a cue não pode ser lançada</translation>
    </message>
    <message>
        <source>Automatique (défaut)</source>
        <translation>Automático (predefinição)</translation>
    </message>
    <message>
        <source>Allumer</source>
        <translation>Ligar</translation>
    </message>
    <message>
        <source>Éteindre</source>
        <translation>Desligar</translation>
    </message>
    <message>
        <source>État alimentation</source>
        <translation>Estado da alimentação</translation>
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
        <translation>Entrada Rede</translation>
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
        <translation>Máscara de áudio ON</translation>
    </message>
    <message>
        <source>Masque audio OFF</source>
        <translation>Máscara de áudio OFF</translation>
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
        <translation>Imagem congelada ON</translation>
    </message>
    <message>
        <source>Image figée OFF</source>
        <translation>Imagem congelada OFF</translation>
    </message>
    <message>
        <source>Shutter fermé (image coupée)</source>
        <translation>Shutter fechado (imagem cortada)</translation>
    </message>
    <message>
        <source>Shutter ouvert (image rétablie)</source>
        <translation>Shutter aberto (imagem reposta)</translation>
    </message>
    <message>
        <source>Produit (facultatif)...</source>
        <translation>Produto (opcional)...</translation>
    </message>
    <message>
        <source>Produit :</source>
        <translation>Produto:</translation>
    </message>
    <message>
        <source>Action...</source>
        <translation>Ação...</translation>
    </message>
    <message>
        <source>Déclencher un playback (GO, par numéro utilisateur)</source>
        <translation>Disparar um playback (GO, por número de utilizador)</translation>
    </message>
    <message>
        <source>Arrêter un playback (par titanId)</source>
        <translation>Parar um playback (por titanId)</translation>
    </message>
    <message>
        <source>Arrêter tous les playbacks</source>
        <translation>Parar todos os playbacks</translation>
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
        <translation>Não é um endereço de rede: nada será aberto.</translation>
    </message>
    <message>
        <source>Une par ligne : Clé: Valeur
ex. Authorization: Bearer xxxxx</source>
        <translation>Um por linha: Chave: Valor
ex. Authorization: Bearer xxxxx</translation>
    </message>
    <message>
        <source>Afficher les valeurs secrètes</source>
        <translation>Mostrar valores secretos</translation>
    </message>
    <message>
        <source>Les en-têtes sont enregistrés en clair dans le fichier du spectacle.</source>
        <translation>Os cabeçalhos são guardados em claro no ficheiro do espetáculo.</translation>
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
        <translation>Última resposta:</translation>
    </message>
    <message>
        <source>Cut vers Input 1</source>
        <translation>Cut para Input 1</translation>
    </message>
    <message>
        <source>Fade vers Input 1 (1s)</source>
        <translation>Fade para Input 1 (1s)</translation>
    </message>
    <message>
        <source>Changer un texte (titre)</source>
        <translation>Alterar um texto (título)</translation>
    </message>
    <message>
        <source>Allumer (blanc, 100%)</source>
        <translation>Ligar (branco, 100%)</translation>
    </message>
    <message>
        <source>Couleur unie (rouge)</source>
        <translation>Cor sólida (vermelho)</translation>
    </message>
    <message>
        <source>Charger un preset (n°1)</source>
        <translation>Carregar um preset (n.º 1)</translation>
    </message>
    <message>
        <source>Appuyer sur un bouton (page/ligne/col)</source>
        <translation>Premir um botão (página/linha/col)</translation>
    </message>
    <message>
        <source>Maintenir enfoncé (down)</source>
        <translation>Manter premido (down)</translation>
    </message>
    <message>
        <source>Relâcher (up)</source>
        <translation>Soltar (up)</translation>
    </message>
    <message>
        <source>Allumer une lampe</source>
        <translation>Acender uma lâmpada</translation>
    </message>
    <message>
        <source>Éteindre une lampe</source>
        <translation>Apagar uma lâmpada</translation>
    </message>
    <message>
        <source>Couleur (rouge, luminosité max)</source>
        <translation>Cor (vermelho, luminosidade máx.)</translation>
    </message>
    <message>
        <source>Activer une scène de groupe</source>
        <translation>Ativar uma cena de grupo</translation>
    </message>
    <message>
        <source>Allumer (relais 0)</source>
        <translation>Ligar (relé 0)</translation>
    </message>
    <message>
        <source>Éteindre (relais 0)</source>
        <translation>Desligar (relé 0)</translation>
    </message>
    <message>
        <source>Allumer avec minuterie (30s)</source>
        <translation>Ligar com temporizador (30s)</translation>
    </message>
    <message>
        <source>Allumer une entité (light.turn_on)</source>
        <translation>Ligar uma entidade (light.turn_on)</translation>
    </message>
    <message>
        <source>Éteindre une entité (light.turn_off)</source>
        <translation>Desligar uma entidade (light.turn_off)</translation>
    </message>
    <message>
        <source>Déclencher une scène</source>
        <translation>Acionar uma cena</translation>
    </message>
    <message>
        <source>Envoyer un message (webhook)</source>
        <translation>Enviar uma mensagem (webhook)</translation>
    </message>
    <message>
        <source>Déclencher un workflow (webhook)</source>
        <translation>Acionar um workflow (webhook)</translation>
    </message>
    <message>
        <source>Envoyer une notification</source>
        <translation>Enviar uma notificação</translation>
    </message>
    <message>
        <source>Envoyer avec titre et priorité haute</source>
        <translation>Enviar com título e prioridade alta</translation>
    </message>
    <message>
        <source>Envoyer une notification simple</source>
        <translation>Enviar uma notificação simples</translation>
    </message>
    <message>
        <source>Envoyer avec titre et priorité</source>
        <translation>Enviar com título e prioridade</translation>
    </message>
    <message>
        <source>Serveur MCP (pilotage par IA)</source>
        <translation>Servidor MCP (controlo por IA)</translation>
    </message>
    <message>
        <source>Activer le serveur</source>
        <translation>Ativar o servidor</translation>
    </message>
    <message>
        <source>Port d&apos;écoute:</source>
        <translation>Porta de escuta:</translation>
    </message>
    <message>
        <source>Localhost (127.0.0.1)</source>
        <translation>Localhost (127.0.0.1)</translation>
    </message>
    <message>
        <source>Toutes les interfaces (0.0.0.0)</source>
        <translation>Todas as interfaces (0.0.0.0)</translation>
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
        <translation>Token de acesso:</translation>
    </message>
    <message>
        <source>Ce jeton est requis (en-tête Authorization: Bearer ...) même en localhost. Le régénérer révoque immédiatement l&apos;accès de tout client déjà configuré avec l&apos;ancien jeton.</source>
        <translation>Este token é obrigatório (cabeçalho Authorization: Bearer ...) mesmo em localhost. Regenerá-lo revoga imediatamente o acesso de qualquer cliente já configurado com o token antigo.</translation>
    </message>
    <message>
        <source>IA / MCP</source>
        <translation>IA / MCP</translation>
    </message>
    <message>
        <source>Session coworking</source>
        <translation>Sessão de coworking</translation>
    </message>
    <message>
        <source>Démarrer une session (cette machine = hôte)</source>
        <translation>Iniciar uma sessão (esta máquina = anfitrião)</translation>
    </message>
    <message>
        <source>Nom de la session :</source>
        <translation>Nome da sessão:</translation>
    </message>
    <message>
        <source>Démarrer comme hôte</source>
        <translation>Iniciar como anfitrião</translation>
    </message>
    <message>
        <source>Rejoindre une session (cette machine = client)</source>
        <translation>Entrar numa sessão (esta máquina = cliente)</translation>
    </message>
    <message>
        <source>Sessions détectées sur le réseau :</source>
        <translation>Sessões detetadas na rede:</translation>
    </message>
    <message>
        <source>Recherche… ou saisissez l&apos;IP manuellement.</source>
        <translation>A procurar… ou introduza o IP manualmente.</translation>
    </message>
    <message>
        <source>IP :</source>
        <translation>IP:</translation>
    </message>
    <message>
        <source>Rejoindre</source>
        <translation>Entrar</translation>
    </message>
    <message>
        <source>Une session coworking est déjà active.</source>
        <translation>Já existe uma sessão de coworking ativa.</translation>
    </message>
    <message>
        <source>Fermer la session</source>
        <translation>Fechar a sessão</translation>
    </message>
    <message>
        <source>Général</source>
        <translation>Geral</translation>
    </message>
    <message>
        <source>Surfaces</source>
        <translation>Superfícies</translation>
    </message>
    <message>
        <source>Vidéo</source>
        <translation>Vídeo</translation>
    </message>
    <message>
        <source>Sortant (Patch)</source>
        <translation>Saída (Patch)</translation>
    </message>
    <message>
        <source>Entrant (Serveur)</source>
        <translation>Entrada (Servidor)</translation>
    </message>
    <message>
        <source>Démarrer automatiquement avec Torvaline</source>
        <translation>Iniciar automaticamente com o Torvaline</translation>
    </message>
    <message>
        <source>Sinon, comme le coworking, le serveur reste éteint tant qu&apos;il n&apos;est pas réactivé manuellement ici à chaque session.</source>
        <translation>Caso contrário, tal como o coworking, o servidor fica desligado enquanto não for reativado manualmente aqui em cada sessão.</translation>
    </message>
    <message>
        <source>Aide : exemples de configuration (Claude, Codex...)</source>
        <translation>Ajuda: exemplos de configuração (Claude, Codex...)</translation>
    </message>
    <message>
        <source>Configuration client MCP</source>
        <translation>Configuração do cliente MCP</translation>
    </message>
    <message>
        <source>Exemples de configuration pour connecter un client MCP (IA) à cette session Torvaline. Remplacez l&apos;URL par l&apos;adresse réseau de cette machine si le client tourne sur un autre poste.</source>
        <translation>Exemplos de configuração para ligar um cliente MCP (IA) a esta sessão Torvaline. Substitua o URL pelo endereço de rede desta máquina se o cliente correr noutro posto.</translation>
    </message>
    <message>
        <source>Pause / Resume</source>
        <translation>Pause / Resume</translation>
    </message>
    <message>
        <source>Pause générale</source>
        <translation>Pausa geral</translation>
    </message>
    <message>
        <source>Tester la cue sélectionnée</source>
        <translation>Testar a cue selecionada</translation>
    </message>
    <message>
        <source>Annuler la dernière action</source>
        <translation>Anular a última ação</translation>
    </message>
    <message>
        <source>Rétablir</source>
        <translation>Refazer</translation>
    </message>
    <message>
        <source>Tout sélectionner</source>
        <translation>Selecionar tudo</translation>
    </message>
    <message>
        <source>Ajouter une cue</source>
        <translation>Adicionar uma cue</translation>
    </message>
    <message>
        <source>Afficher la Timeline</source>
        <translation>Mostrar a Timeline</translation>
    </message>
    <message>
        <source>Console de mixage</source>
        <translation>Mesa de mistura</translation>
    </message>
    <message>
        <source>Moniteur Preview</source>
        <translation>Monitor Preview</translation>
    </message>
    <message>
        <source>Raccourcis et aide</source>
        <translation>Atalhos e ajuda</translation>
    </message>
    <message>
        <source>Affichage</source>
        <translation>Visualização</translation>
    </message>
    <message>
        <source>Les raccourcis marchent dans toutes les fenêtres, sauf celle-ci. Une touche tapée dans un champ de saisie reste au champ. Cliquer &apos;MIDI Learn&apos; puis envoyer un message CC ou Note depuis votre contrôleur.</source>
        <translation>Os atalhos funcionam em todas as janelas, exceto nesta. Uma tecla premida num campo de texto fica no campo. Clique em &apos;MIDI Learn&apos; e depois envie uma mensagem CC ou Note a partir do seu controlador.</translation>
    </message>
    <message>
        <source>Clavier</source>
        <translation>Teclado</translation>
    </message>
    <message>
        <source>Effacer l&apos;assignation MIDI</source>
        <translation>Apagar a atribuição MIDI</translation>
    </message>
    <message>
        <source>Raccourci utilisé deux fois, aucune des deux actions ne partira :</source>
        <translation>Atalho usado duas vezes, nenhuma das duas ações será executada:</translation>
    </message>
    <message>
        <source>Envoyer un message depuis le contrôleur MIDI pour :</source>
        <translation>Envie uma mensagem a partir do controlador MIDI para:</translation>
    </message>
    <message>
        <source>Assigné :</source>
        <translation>Atribuído:</translation>
    </message>
    <message>
        <source>Dans la liste des cues</source>
        <translation>Na lista de cues</translation>
    </message>
    <message>
        <source>Coller</source>
        <translation>Colar</translation>
    </message>
    <message>
        <source>Suppr</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Déplier / replier tous les groupes</source>
        <translation>Expandir / recolher todos os grupos</translation>
    </message>
    <message>
        <source>Dans la Timeline</source>
        <translation>Na Timeline</translation>
    </message>
    <message>
        <source>Cue voisine</source>
        <translation>Cue vizinha</translation>
    </message>
    <message>
        <source>Déplacer la cue</source>
        <translation>Mover a cue</translation>
    </message>
    <message>
        <source>Maj</source>
        <translation>Shift</translation>
    </message>
    <message>
        <source>Déplacer finement</source>
        <translation>Mover com precisão</translation>
    </message>
    <message>
        <source>Première / dernière cue</source>
        <translation>Primeira / última cue</translation>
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
        <translation>Mostrar tudo</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Ação</translation>
    </message>
    <message>
        <source>Modifier les raccourcis...</source>
        <translation>Modificar os atalhos...</translation>
    </message>
    <message>
        <source>Diagnostic et support...</source>
        <translation>Diagnóstico e suporte...</translation>
    </message>
    <message>
        <source>Effacer</source>
        <translation>Apagar</translation>
    </message>
    <message>
        <source>Seuls les périphériques choisis ici pilotent le logiciel (raccourcis MIDI, console de mixage). Si aucun n&apos;est choisi, tous les périphériques branchés sont écoutés. Un périphérique rebranché, même sur une autre prise, est repris automatiquement.</source>
        <translation>Só os dispositivos escolhidos aqui controlam o software (atalhos MIDI, mesa de mistura). Se nenhum for escolhido, todos os dispositivos ligados são escutados. Um dispositivo religado, mesmo noutra porta, é retomado automaticamente.</translation>
    </message>
    <message>
        <source>Aucun périphérique MIDI d&apos;entrée n&apos;est ouvert.</source>
        <translation>Nenhum dispositivo MIDI de entrada está aberto.</translation>
    </message>
    <message>
        <source>Vérifier le branchement et les périphériques choisis dans l&apos;onglet MIDI.</source>
        <translation>Verifique a ligação e os dispositivos escolhidos no separador MIDI.</translation>
    </message>
    <message>
        <source>Collaborateurs</source>
        <translation>Colaboradores</translation>
    </message>
    <message>
        <source>Clients connectés à la session. Ajustez le niveau d&apos;accès de chacun ; le changement est immédiat.</source>
        <translation>Clientes ligados à sessão. Ajuste o nível de acesso de cada um; a alteração é imediata.</translation>
    </message>
    <message>
        <source>Aucun client connecté.</source>
        <translation>Nenhum cliente ligado.</translation>
    </message>
    <message>
        <source>Routing distant (hôte)</source>
        <translation>Routing remoto (anfitrião)</translation>
    </message>
    <message>
        <source>Sorties et surfaces vidéo de la machine hôte. Les modifications sont envoyées à l&apos;hôte et s&apos;appliquent pour tout le monde.</source>
        <translation>Saídas e superfícies de vídeo da máquina anfitriã. As alterações são enviadas ao anfitrião e aplicam-se a todos.</translation>
    </message>
    <message>
        <source>+ Sortie</source>
        <translation>+ Saída</translation>
    </message>
    <message>
        <source>Sortie sélectionnée</source>
        <translation>Saída selecionada</translation>
    </message>
    <message>
        <source>+ Surface</source>
        <translation>+ Superfície</translation>
    </message>
    <message>
        <source>Surface sélectionnée</source>
        <translation>Superfície selecionada</translation>
    </message>
    <message>
        <source>0 (4 coins)</source>
        <translation>0 (4 cantos)</translation>
    </message>
    <message>
        <source>Mire (aide au réglage à distance)</source>
        <translation>Padrão de teste (ajuda à afinação remota)</translation>
    </message>
    <message>
        <source>Sorties audio et patch de la machine hôte. Les modifications sont envoyées à l&apos;hôte et s&apos;appliquent pour tout le monde.</source>
        <translation>Saídas de áudio e patch da máquina anfitriã. As alterações são enviadas ao anfitrião e aplicam-se a todos.</translation>
    </message>
    <message>
        <source>Nom :</source>
        <translation>Nome:</translation>
    </message>
    <message>
        <source>Interface hôte :</source>
        <translation>Interface do anfitrião:</translation>
    </message>
    <message>
        <source>Canaux :</source>
        <translation>Canais:</translation>
    </message>
    <message>
        <source>(Sortie par défaut du système hôte)</source>
        <translation>(Saída predefinida do sistema anfitrião)</translation>
    </message>
    <message>
        <source>Sortie Audio</source>
        <translation>Saída de áudio</translation>
    </message>
    <message>
        <source>Patches OSC sortants et serveur entrant de la machine hôte. Les modifications sont envoyées à l&apos;hôte et s&apos;appliquent pour tout le monde.</source>
        <translation>Patches OSC de saída e servidor de entrada da máquina anfitriã. As alterações são enviadas ao anfitrião e aplicam-se a todos.</translation>
    </message>
    <message>
        <source>Port d&apos;écoute :</source>
        <translation>Porta de escuta:</translation>
    </message>
    <message>
        <source>Interface (hôte) :</source>
        <translation>Interface (anfitrião):</translation>
    </message>
    <message>
        <source>Surface</source>
        <translation>Superfície</translation>
    </message>
    <message>
        <source>Sorties (écrans de l&apos;hôte)</source>
        <translation>Saídas (ecrãs do anfitrião)</translation>
    </message>
    <message>
        <source>Écran hôte :</source>
        <translation>Ecrã do anfitrião:</translation>
    </message>
    <message>
        <source>Surfaces de projection</source>
        <translation>Superfícies de projeção</translation>
    </message>
    <message>
        <source>Sortie :</source>
        <translation>Saída:</translation>
    </message>
    <message>
        <source>Warp de la surface sélectionnée</source>
        <translation>Warp da superfície selecionada</translation>
    </message>
    <message>
        <source>Cols:</source>
        <translation>Cols:</translation>
    </message>
    <message>
        <source>Lignes:</source>
        <translation>Linhas:</translation>
    </message>
    <message>
        <source>Sorties audio</source>
        <translation>Saídas de áudio</translation>
    </message>
    <message>
        <source>Patch (cocher pour router un canal patch vers une sortie audio de l&apos;hôte)</source>
        <translation>Patch (marque para encaminhar um canal do patch para uma saída de áudio do anfitrião)</translation>
    </message>
    <message>
        <source>(Aucune, non assigné)</source>
        <translation>(Nenhuma, não atribuída)</translation>
    </message>
    <message>
        <source>Écran</source>
        <translation>Ecrã</translation>
    </message>
    <message>
        <source>Largeur de la sphère dans la surface de projection (100 % = pleine largeur)</source>
        <translation>Largura da esfera na superfície de projeção (100% = largura total)</translation>
    </message>
    <message>
        <source>Hauteur de la sphère dans la surface de projection (100 % = pleine hauteur)</source>
        <translation>Altura da esfera na superfície de projeção (100% = altura total)</translation>
    </message>
    <message>
        <source>Décalage horizontal de la sphère (0 = centrée)</source>
        <translation>Deslocamento horizontal da esfera (0 = centrada)</translation>
    </message>
    <message>
        <source>Décalage vertical de la sphère (0 = centrée)</source>
        <translation>Deslocamento vertical da esfera (0 = centrada)</translation>
    </message>
    <message>
        <source>Largeur :</source>
        <translation>Largura:</translation>
    </message>
    <message>
        <source>Hauteur :</source>
        <translation>Altura:</translation>
    </message>
    <message>
        <source>Décalage X :</source>
        <translation>Deslocamento X:</translation>
    </message>
    <message>
        <source>Décalage Y :</source>
        <translation>Deslocamento Y:</translation>
    </message>
    <message>
        <source>Importer une conduite...</source>
        <translation>Importar um alinhamento...</translation>
    </message>
    <message>
        <source>L&apos;import d&apos;une conduite n&apos;est pas disponible pendant une session de coworking. Fermez la session, importez, puis relancez-la.</source>
        <translation>A importação de um alinhamento não está disponível durante uma sessão de coworking. Feche a sessão, importe e depois volte a iniciá-la.</translation>
    </message>
    <message>
        <source>Ce fichier n&apos;est pas une conduite QLab 5 lisible.</source>
        <translation>Este ficheiro não é um alinhamento QLab 5 legível.</translation>
    </message>
    <message>
        <source>Médias introuvables :</source>
        <translation>Médias não encontrados:</translation>
    </message>
    <message>
        <source>Indiquer le dossier où ils se trouvent ?</source>
        <translation>Indicar a pasta onde se encontram?</translation>
    </message>
    <message>
        <source>Dossier des médias</source>
        <translation>Pasta dos médias</translation>
    </message>
    <message>
        <source>Rapport d&apos;import</source>
        <translation>Relatório de importação</translation>
    </message>
    <message>
        <source>Importées :</source>
        <translation>Importadas:</translation>
    </message>
    <message>
        <source>Partielles :</source>
        <translation>Parciais:</translation>
    </message>
    <message>
        <source>Non importées :</source>
        <translation>Não importadas:</translation>
    </message>
    <message>
        <source>Une cue sans équivalent est gardée désarmée, avec son numéro et son nom : la conduite garde sa numérotation.</source>
        <translation>Uma cue sem equivalente fica desarmada, com o seu número e o seu nome: o alinhamento mantém a numeração.</translation>
    </message>
    <message>
        <source>Détail</source>
        <translation>Detalhe</translation>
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
        <translation>Não importada</translation>
    </message>
    <message>
        <source>Média introuvable : {chemin}</source>
        <translation>Média não encontrado: {chemin}</translation>
    </message>
    <message>
        <source>Surface de projection à choisir</source>
        <translation>Superfície de projeção por escolher</translation>
    </message>
    <message>
        <source>Fondu d&apos;entrée ou de sortie de QLab non repris</source>
        <translation>Fade de entrada ou de saída do QLab não importado</translation>
    </message>
    <message>
        <source>Destination réseau inconnue</source>
        <translation>Destino de rede desconhecido</translation>
    </message>
    <message>
        <source>Message OSC vide</source>
        <translation>Mensagem OSC vazia</translation>
    </message>
    <message>
        <source>Message MIDI repris de QLab (commande {commande}, canal {canal}, {octet1}, {octet2}) : vérifier le type et la sortie MIDI</source>
        <translation>Mensagem MIDI importada do QLab (comando {commande}, canal {canal}, {octet1}, {octet2}): verificar o tipo e a saída MIDI</translation>
    </message>
    <message>
        <source>Message MIDI de QLab non pris en charge (type {type}, commande {commande})</source>
        <translation>Mensagem MIDI do QLab não suportada (tipo {type}, comando {commande})</translation>
    </message>
    <message>
        <source>Aucun niveau ni opacité à faire varier</source>
        <translation>Nenhum nível nem opacidade para variar</translation>
    </message>
    <message>
        <source>Cible introuvable</source>
        <translation>Alvo não encontrado</translation>
    </message>
    <message>
        <source>Note de QLab reprise en séparateur</source>
        <translation>Nota do QLab importada como separador</translation>
    </message>
    <message>
        <source>Cue QLab « {type} » sans équivalent dans Torvaline</source>
        <translation>Cue QLab &quot;{type}&quot; sem equivalente no Torvaline</translation>
    </message>
    <message>
        <source>Groupe déplié : ses cues prennent sa place, un GO chacune</source>
        <translation>Grupo desagrupado: as suas cues tomam o seu lugar, um GO para cada uma</translation>
    </message>
    <message>
        <source>Mode de groupe QLab {mode} repris en lecture enchaînée : à vérifier</source>
        <translation>Modo de grupo QLab {mode} importado como reprodução encadeada: a verificar</translation>
    </message>
    <message>
        <source>Aucun hôte assigné - la cue ne peut pas être lancée</source>
        <translation>Nenhum host atribuído - a cue não pode ser lançada</translation>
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
        <translation>Formato da mensagem</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Mensagem</translation>
    </message>
    <message>
        <source>Message :</source>
        <translation>Mensagem:</translation>
    </message>
    <message>
        <source>Aucune (message seul)</source>
        <translation>Nenhum (só a mensagem)</translation>
    </message>
    <message>
        <source>Fin de ligne ajoutée</source>
        <translation>Fim de linha adicionado</translation>
    </message>
    <message>
        <source>Fin de ligne :</source>
        <translation>Fim de linha:</translation>
    </message>
    <message>
        <source>Délai de connexion</source>
        <translation>Tempo limite de ligação</translation>
    </message>
    <message>
        <source>Délai de connexion :</source>
        <translation>Tempo limite de ligação:</translation>
    </message>
    <message>
        <source>Dernier envoi :</source>
        <translation>Último envio:</translation>
    </message>
    <message>
        <source>Message refusé : plus de {max} octets</source>
        <translation>Mensagem recusada: mais de {max} bytes</translation>
    </message>
    <message>
        <source>Message refusé : hexadécimal invalide (chiffres 0-9 et A-F, par paires, espaces permis)</source>
        <translation>Mensagem recusada: hexadecimal inválido (algarismos 0-9 e A-F, aos pares, espaços permitidos)</translation>
    </message>
    <message>
        <source>Message refusé</source>
        <translation>Mensagem recusada</translation>
    </message>
    <message>
        <source>Aucun serveur MQTT assigné - la cue ne peut pas être lancée</source>
        <translation>Nenhum servidor MQTT atribuído - a cue não pode ser lançada</translation>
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
        <translation>Tópico</translation>
    </message>
    <message>
        <source>Sujet :</source>
        <translation>Tópico:</translation>
    </message>
    <message>
        <source>0 : au plus une fois</source>
        <translation>0: no máximo uma vez</translation>
    </message>
    <message>
        <source>1 : au moins une fois (accusé de réception)</source>
        <translation>1: pelo menos uma vez (confirmação de receção)</translation>
    </message>
    <message>
        <source>Conserver sur le serveur (retain)</source>
        <translation>Manter no servidor (retain)</translation>
    </message>
    <message>
        <source>Sujet refusé : ni + ni # dans un sujet de publication</source>
        <translation>Tópico recusado: nem + nem # num tópico de publicação</translation>
    </message>
    <message>
        <source>Sujet refusé : caractère nul</source>
        <translation>Tópico recusado: caractere nulo</translation>
    </message>
    <message>
        <source>Sujet refusé : plus de {max} octets</source>
        <translation>Tópico recusado: mais de {max} bytes</translation>
    </message>
    <message>
        <source>Serveurs MQTT (brokers). Une cue MQTT choisit l&apos;un d&apos;entre eux et publie un message sur un sujet. Identifiant et mot de passe restent sur ce poste.</source>
        <translation>Servidores MQTT (brokers). Uma cue MQTT escolhe um deles e publica uma mensagem num tópico. O identificador e a palavra-passe ficam neste posto.</translation>
    </message>
    <message>
        <source>Modifications non enregistrées</source>
        <translation>Alterações não guardadas</translation>
    </message>
    <message>
        <source>Le projet contient des modifications non enregistrées. Les enregistrer avant de fermer ?</source>
        <translation>O projeto tem alterações não guardadas. Guardá-las antes de fechar?</translation>
    </message>
    <message>
        <source>Ne pas enregistrer</source>
        <translation>Não guardar</translation>
    </message>
    <message>
        <source>Ce dossier existe déjà et n&apos;est pas vide : les fichiers de même nom y seront remplacés. Continuer ?</source>
        <translation>Esta pasta já existe e não está vazia: os ficheiros com o mesmo nome serão substituídos. Continuar?</translation>
    </message>
    <message>
        <source>Sortie « {output} » ({device}) perdue : son coupé jusqu&apos;à son retour</source>
        <translation>Saída &quot;{output}&quot; ({device}) perdida: sem som até voltar</translation>
    </message>
    <message>
        <source>Sortie ({device}) perdue : son coupé jusqu&apos;à son retour</source>
        <translation>Saída ({device}) perdida: sem som até voltar</translation>
    </message>
    <message>
        <source>Sortie « {output} » ({device}) : ouverture impossible</source>
        <translation>Saída &quot;{output}&quot; ({device}): impossível abrir</translation>
    </message>
    <message>
        <source>Sortie ({device}) : ouverture impossible</source>
        <translation>Saída ({device}): impossível abrir</translation>
    </message>
    <message>
        <source>Sortie « {output} » de retour</source>
        <translation>Saída &quot;{output}&quot; de volta</translation>
    </message>
    <message>
        <source>Sortie ({device}) de retour</source>
        <translation>Saída ({device}) de volta</translation>
    </message>
    <message>
        <source>Alerte des sorties audio</source>
        <translation>Alerta de saídas de áudio</translation>
    </message>
    <message>
        <source>Le projet contient des modifications non enregistrées. Les enregistrer avant d&apos;ouvrir un autre projet ?</source>
        <translation>O projeto tem alterações não guardadas. Guardá-las antes de abrir outro projeto?</translation>
    </message>
    <message>
        <source>Le projet contient des modifications non enregistrées. Les enregistrer avant de créer un nouveau projet ?</source>
        <translation>O projeto tem alterações não guardadas. Guardá-las antes de criar um novo projeto?</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir « {fichier} » :
{raison}</source>
        <translation>Impossível abrir «{fichier}»:
{raison}</translation>
    </message>
    <message>
        <source>Impossible d&apos;enregistrer « {fichier} » :
{raison}</source>
        <translation>Impossível guardar «{fichier}»:
{raison}</translation>
    </message>
    <message>
        <source>Sauvegarde automatique de {nom} impossible : {erreur}</source>
        <translation>Gravação automática de {nom} impossível: {erreur}</translation>
    </message>
    <message>
        <source>Lecture du fichier impossible : {erreur}</source>
        <translation>Impossível ler o ficheiro: {erreur}</translation>
    </message>
    <message>
        <source>Création d&apos;un fichier dans le dossier impossible : {erreur}</source>
        <translation>Impossível criar um ficheiro na pasta: {erreur}</translation>
    </message>
    <message>
        <source>Écriture du fichier impossible : {erreur}</source>
        <translation>Impossível escrever o ficheiro: {erreur}</translation>
    </message>
    <message>
        <source>Remplacement de l&apos;ancien fichier impossible : {erreur}</source>
        <translation>Impossível substituir o ficheiro anterior: {erreur}</translation>
    </message>
    <message>
        <source>Ce n&apos;est pas un fichier ordinaire</source>
        <translation>Não é um ficheiro normal</translation>
    </message>
    <message>
        <source>Le fichier est trop grand</source>
        <translation>O ficheiro é demasiado grande</translation>
    </message>
    <message>
        <source>Le chemin contient un caractère nul</source>
        <translation>O caminho contém um carácter nulo</translation>
    </message>
    <message>
        <source>Le fichier n&apos;est pas un document JSON valide</source>
        <translation>O ficheiro não é um documento JSON válido</translation>
    </message>
    <message>
        <source>Ce fichier n&apos;est pas un show Torvaline</source>
        <translation>Este ficheiro não é um espetáculo Torvaline</translation>
    </message>
    <message>
        <source>Ce show ne contient aucune liste de cues</source>
        <translation>Este espetáculo não contém nenhuma lista de cues</translation>
    </message>
    <message>
        <source>Contenu du show illisible : {detail}</source>
        <translation>Conteúdo do espetáculo ilegível: {detail}</translation>
    </message>
    <message>
        <source>Un texte du show n&apos;est pas de l&apos;UTF-8 valide</source>
        <translation>Um texto do espetáculo não é UTF-8 válido</translation>
    </message>
    <message>
        <source>Le show ferait {taille} Mo, plus que les {max} Mo qu&apos;un show peut avoir pour se rouvrir : le fichier sur le disque n&apos;a pas été modifié</source>
        <translation>O espetáculo ocuparia {taille} MB, mais do que os {max} MB que pode ocupar para voltar a abrir: o ficheiro no disco não foi alterado</translation>
    </message>
    <message>
        <source>Le show contient {nombre} valeurs, plus que les {max} qu&apos;un show peut contenir pour se rouvrir : le fichier sur le disque n&apos;a pas été modifié</source>
        <translation>O espetáculo contém {nombre} valores, mais do que os {max} que pode conter para voltar a abrir: o ficheiro no disco não foi alterado</translation>
    </message>
    <message>
        <source>Le show contient {nombre} cues, plus que les {max} qu&apos;un show peut contenir pour se rouvrir : le fichier sur le disque n&apos;a pas été modifié</source>
        <translation>O espetáculo contém {nombre} cues, mais do que as {max} que pode conter para voltar a abrir: o ficheiro no disco não foi alterado</translation>
    </message>
    <message>
        <source>fichier ou dossier introuvable</source>
        <translation>ficheiro ou pasta inexistente</translation>
    </message>
    <message>
        <source>un élément du chemin n&apos;est pas un dossier</source>
        <translation>uma parte do caminho não é uma pasta</translation>
    </message>
    <message>
        <source>permission refusée</source>
        <translation>permissão recusada</translation>
    </message>
    <message>
        <source>c&apos;est un dossier</source>
        <translation>é uma pasta</translation>
    </message>
    <message>
        <source>plus de place sur le disque</source>
        <translation>sem espaço no disco</translation>
    </message>
    <message>
        <source>disque en lecture seule</source>
        <translation>disco só de leitura</translation>
    </message>
    <message>
        <source>erreur d&apos;entrée-sortie du disque</source>
        <translation>erro de entrada/saída do disco</translation>
    </message>
    <message>
        <source>fichier occupé par un autre programme</source>
        <translation>ficheiro em uso por outro programa</translation>
    </message>
    <message>
        <source>nom de fichier trop long</source>
        <translation>nome de ficheiro demasiado longo</translation>
    </message>
    <message>
        <source>trop de liens symboliques dans le chemin</source>
        <translation>demasiadas ligações simbólicas no caminho</translation>
    </message>
    <message>
        <source>trop de fichiers ouverts</source>
        <translation>demasiados ficheiros abertos</translation>
    </message>
    <message>
        <source>mémoire insuffisante</source>
        <translation>memória insuficiente</translation>
    </message>
    <message>
        <source>erreur du système n° {code}</source>
        <translation>erro do sistema n.º {code}</translation>
    </message>
    <message>
        <source>Seul un projet qui a déjà un fichier est enregistré automatiquement ; pendant la lecture d&apos;une cue, l&apos;enregistrement attend la fin de la lecture.</source>
        <translation>Só um projeto que já tem um ficheiro é guardado automaticamente; enquanto uma cue toca, a gravação espera pelo fim da reprodução.</translation>
    </message>
    <message>
        <source>Le fichier ne contient ni mot de passe ni jeton, et seul votre compte peut le lire.</source>
        <translation>O ficheiro não contém palavras-passe nem tokens, e só a sua conta o pode ler.</translation>
    </message>
    <message>
        <source>Les réglages n&apos;ont pas pu être enregistrés : {error}</source>
        <translation>Não foi possível guardar as definições: {error}</translation>
    </message>
    <message>
        <source>Ce fichier change l&apos;accès aux serveurs de cette machine :</source>
        <translation>Este ficheiro altera o acesso aos servidores desta máquina:</translation>
    </message>
    <message>
        <source>Importer sans changer les serveurs</source>
        <translation>Importar sem alterar os servidores</translation>
    </message>
    <message>
        <source>Réglages importés.</source>
        <translation>Definições importadas.</translation>
    </message>
    <message>
        <source>Valeurs ignorées (type ou plage incorrects) : {keys}</source>
        <translation>Valores ignorados (tipo ou intervalo incorreto): {keys}</translation>
    </message>
    <message>
        <source>Fader d&apos;executor avec fondu</source>
        <translation>Fader de executor com fade</translation>
    </message>
    <message>
        <source>Executor</source>
        <translation>Executor</translation>
    </message>
    <message>
        <source>Durée fondu (s)</source>
        <translation>Duração do fade (s)</translation>
    </message>
    <message>
        <source>Aller à (timecode ou secondes)</source>
        <translation>Ir para (timecode ou segundos)</translation>
    </message>
    <message>
        <source>Timecode (HH:MM:SS:FF) ou secondes</source>
        <translation>Timecode (HH:MM:SS:FF) ou segundos</translation>
    </message>
    <message>
        <source>Scène suivante (liste A)</source>
        <translation>Cena seguinte (lista A)</translation>
    </message>
    <message>
        <source>Préparer N° de scène (étape 1/2)</source>
        <translation>Preparar n.º de cena (passo 1/2)</translation>
    </message>
    <message>
        <source>Index de scène dans la Show</source>
        <translation>Índice de cena no Show</translation>
    </message>
    <message>
        <source>Déclencher GO sur scène préparée (étape 2/2)</source>
        <translation>Disparar GO na cena preparada (passo 2/2)</translation>
    </message>
    <message>
        <source>{adresse} (indisponible)</source>
        <translation>{adresse} (indisponível)</translation>
    </message>
    <message>
        <source>Afficher le jeton</source>
        <translation>Mostrar o token</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir la mire : {raison}</source>
        <translation>Não foi possível mostrar o padrão de teste: {raison}</translation>
    </message>
    <message>
        <source>Fichier introuvable - la cue ne peut pas être lancée</source>
        <translation>Ficheiro não encontrado - a cue não pode ser lançada</translation>
    </message>
    <message>
        <source>Fichier illisible - la cue ne peut pas être lancée</source>
        <translation>Ficheiro ilegível - a cue não pode ser lançada</translation>
    </message>
    <message>
        <source>Format de fichier non pris en charge - la cue ne peut pas être lancée</source>
        <translation>Formato de ficheiro não suportado - a cue não pode ser lançada</translation>
    </message>
    <message>
        <source>Surface « {surface} » : écran {n} non connecté, image envoyée sur l&apos;écran {m}</source>
        <translation>Superfície «{surface}»: tela {n} não conectada, imagem enviada para a tela {m}</translation>
    </message>
    <message>
        <source>Impossible de lire la vidéo « {fichier} » : {raison}</source>
        <translation>Não é possível reproduzir o vídeo &quot;{fichier}&quot;: {raison}</translation>
    </message>
    <message>
        <source>Impossible de lire le flux « {adresse} » : {raison}</source>
        <translation>Não é possível reproduzir o fluxo &quot;{adresse}&quot;: {raison}</translation>
    </message>
    <message>
        <source>aucun fichier</source>
        <translation>nenhum ficheiro</translation>
    </message>
    <message>
        <source>aucune fenêtre de sortie</source>
        <translation>nenhuma janela de saída</translation>
    </message>
    <message>
        <source>adresse de flux non réseau</source>
        <translation>o endereço do fluxo não é de rede</translation>
    </message>
    <message>
        <source>une cue vidéo n&apos;ouvre que des fichiers locaux</source>
        <translation>uma cue de vídeo só abre ficheiros locais</translation>
    </message>
    <message>
        <source>média illisible</source>
        <translation>média ilegível</translation>
    </message>
    <message>
        <source>Image introuvable : {fichier}</source>
        <translation>Imagem não encontrada: {fichier}</translation>
    </message>
    <message>
        <source>Image illisible (format inconnu ou fichier endommagé) : {fichier}</source>
        <translation>Imagem ilegível (formato desconhecido ou arquivo danificado): {fichier}</translation>
    </message>
    <message>
        <source>Image refusée : {fichier} annonce {largeur} x {hauteur} pixels, au-delà de la limite de {limite} mégapixels</source>
        <translation>Imagem recusada: {fichier} declara {largeur} x {hauteur} pixels, acima do limite de {limite} megapixels</translation>
    </message>
    <message>
        <source>Image refusée : {fichier} pèse {taille} Mo, trop pour les pixels qu&apos;il annonce</source>
        <translation>Imagem recusada: {fichier} tem {taille} MB, demasiado para os píxeis que anuncia</translation>
    </message>
    <message>
        <source>Image refusée : trop lourde pour les pixels qu&apos;elle annonce, ou de plus de {limite} mégapixels</source>
        <translation>Imagem recusada: demasiado pesada para os píxeis que anuncia, ou mais de {limite} megapíxeis</translation>
    </message>
    <message>
        <source>Texte refusé : plus de {octets} octets ou de {lignes} lignes</source>
        <translation>Texto recusado: mais de {octets} bytes ou {lignes} linhas</translation>
    </message>
    <message>
        <source>Lecture de l&apos;image interrompue : {fichier}</source>
        <translation>Leitura da imagem interrompida: {fichier}</translation>
    </message>
    <message>
        <source>ouverture impossible : {raison}</source>
        <translation>não é possível abrir: {raison}</translation>
    </message>
    <message>
        <source>le fichier n&apos;est pas une vidéo que le programme sait lire</source>
        <translation>o ficheiro não é um vídeo que o programa saiba ler</translation>
    </message>
    <message>
        <source>aucune réponse en {secondes} s</source>
        <translation>sem resposta em {secondes} s</translation>
    </message>
    <message>
        <source>aucune image dans le flux</source>
        <translation>nenhuma imagem no fluxo</translation>
    </message>
    <message>
        <source>aucune piste image ni son</source>
        <translation>nenhuma faixa de imagem nem de som</translation>
    </message>
    <message>
        <source>FFmpeg n&apos;a pas de décodeur pour {codec}</source>
        <translation>o FFmpeg não tem decodificador para {codec}</translation>
    </message>
    <message>
        <source>décodeur {codec} inutilisable : {raison}</source>
        <translation>decodificador {codec} inutilizável: {raison}</translation>
    </message>
    <message>
        <source>aucune image reçue depuis {secondes} s</source>
        <translation>nenhuma imagem recebida há {secondes} s</translation>
    </message>
    <message>
        <source>lecture interrompue : {raison}</source>
        <translation>leitura interrompida: {raison}</translation>
    </message>
    <message>
        <source>décodage impossible : {raison}</source>
        <translation>não é possível decodificar: {raison}</translation>
    </message>
    <message>
        <source>image {format} impossible à convertir</source>
        <translation>não é possível converter a imagem {format}</translation>
    </message>
    <message>
        <source>erreur du décodeur : {raison}</source>
        <translation>erro do decodificador: {raison}</translation>
    </message>
    <message>
        <source>erreur inconnue du décodeur</source>
        <translation>erro desconhecido do decodificador</translation>
    </message>
    <message>
        <source>adresse non prise en charge ({schema})</source>
        <translation>endereço não suportado ({schema})</translation>
    </message>
    <message>
        <source>Adresse d&apos;écoute :</source>
        <translation>Endereço de escuta:</translation>
    </message>
    <message>
        <source>Code de session :</source>
        <translation>Código da sessão:</translation>
    </message>
    <message>
        <source>Session hébergée : donnez ce code aux collaborateurs.</source>
        <translation>Sessão hospedada: dê este código aos colaboradores.</translation>
    </message>
    <message>
        <source>Nouveau code</source>
        <translation>Novo código</translation>
    </message>
    <message>
        <source>Les machines déjà admises gardent leur accès ; seules les prochaines connexions demandent le nouveau code.</source>
        <translation>As máquinas já admitidas mantêm o acesso; só as próximas ligações pedem o novo código.</translation>
    </message>
    <message>
        <source>Empreinte de cet hôte : {empreinte}</source>
        <translation>Impressão digital deste anfitrião: {empreinte}</translation>
    </message>
    <message>
        <source>Connecté à {hote}</source>
        <translation>Ligado a {hote}</translation>
    </message>
    <message>
        <source>Empreinte de l&apos;hôte : {empreinte}</source>
        <translation>Impressão digital do anfitrião: {empreinte}</translation>
    </message>
    <message>
        <source>Empreinte de l&apos;hôte : en attente de la connexion…</source>
        <translation>Impressão digital do anfitrião: a aguardar a ligação…</translation>
    </message>
    <message>
        <source>Révoquer</source>
        <translation>Revogar</translation>
    </message>
    <message>
        <source>Retire l&apos;accès de cette machine et ferme ses connexions ; elle devra de nouveau saisir le code de session.</source>
        <translation>Retira o acesso desta máquina e fecha as suas ligações; terá de introduzir de novo o código da sessão.</translation>
    </message>
    <message>
        <source>Donne le contrôle complet du spectacle et des appareils de cette machine.</source>
        <translation>Dá a esta máquina o controlo completo do espetáculo e dos aparelhos.</translation>
    </message>
    <message>
        <source>Lecture seule : votre niveau d&apos;accès ne permet pas de modifier le routage de l&apos;hôte.</source>
        <translation>Somente leitura: o seu nível de acesso não permite alterar o roteamento do anfitrião.</translation>
    </message>
    <message>
        <source>(inconnu : %1)</source>
        <translation>(desconhecido: %1)</translation>
    </message>
    <message>
        <source>Supprimer la sortie « %1 » de la machine hôte ?</source>
        <translation>Remover a saída «%1» da máquina anfitriã?</translation>
    </message>
    <message>
        <source>Surfaces placées sur cette sortie : %1</source>
        <translation>Superfícies colocadas nesta saída: %1</translation>
    </message>
    <message>
        <source>Supprimer la sortie</source>
        <translation>Remover saída</translation>
    </message>
    <message>
        <source>Supprimer la surface</source>
        <translation>Remover superfície</translation>
    </message>
    <message>
        <source>Supprimer la surface « %1 » de la machine hôte ?</source>
        <translation>Remover a superfície «%1» da máquina anfitriã?</translation>
    </message>
    <message>
        <source>Supprimer la sortie audio</source>
        <translation>Remover saída de áudio</translation>
    </message>
    <message>
        <source>Supprimer la sortie audio « %1 » de la machine hôte ? Le patch ne l&apos;utilisera plus.</source>
        <translation>Remover a saída de áudio «%1» da máquina anfitriã? O patch deixará de a usar.</translation>
    </message>
    <message>
        <source>Saisir une nouvelle valeur pour remplacer celle de l&apos;hôte. Elle est envoyée chiffrée à l&apos;hôte et n&apos;est pas conservée sur cette machine. Laissé vide, la valeur de l&apos;hôte est conservée. Elle ne s&apos;efface que sur la machine hôte.</source>
        <translation>Digite um novo valor para substituir o do anfitrião. É enviado cifrado ao anfitrião e não é guardado nesta máquina. Se ficar vazio, o valor do anfitrião é mantido. Só pode ser apagado na máquina anfitriã.</translation>
    </message>
    <message>
        <source>Port invalide : un nombre entier de 1 à 65535. Rien n&apos;a été envoyé.</source>
        <translation>Porta inválida: um número inteiro de 1 a 65535. Nada foi enviado.</translation>
    </message>
    <message>
        <source>Autoriser l&apos;assistant à piloter la lecture (GO, stop, pause)</source>
        <translation>Permitir que o assistente controle a reprodução (GO, stop, pausa)</translation>
    </message>
    <message>
        <source>Sans cette case, l&apos;assistant peut lire et modifier la conduite mais ne peut rien lancer ni arrêter sur scène.</source>
        <translation>Sem esta caixa, o assistente pode ler e modificar o alinhamento, mas não pode iniciar nem parar nada em palco.</translation>
    </message>
    <message>
        <source>Assistant : {outil} {cue}</source>
        <translation>Assistente: {outil} {cue}</translation>
    </message>
    <message>
        <source>Média trouvé sous un nom qui ne diffère que par la casse : {chemin}</source>
        <translation>Mídia encontrada com um nome que difere apenas em maiúsculas e minúsculas: {chemin}</translation>
    </message>
    <message>
        <source>Nombre de lectures QLab {nombre} ramené à {limite}</source>
        <translation>Número de reproduções do QLab {nombre} reduzido para {limite}</translation>
    </message>
    <message>
        <source>⏳</source>
        <translation>⏳</translation>
    </message>
    <message>
        <source>Aperçu seul (rien sur les écrans)</source>
        <translation>Só pré-visualização (nada nos ecrãs)</translation>
    </message>
    <message>
        <source>Les cues lancées ensuite ne s&apos;affichent que dans ce moniteur, pas sur les écrans (répétition)</source>
        <translation>As cues iniciadas a partir de agora só aparecem neste monitor, não nos ecrãs (ensaio)</translation>
    </message>
    <message>
        <source>⚠ Surface de taille nulle</source>
        <translation>⚠ Superfície de tamanho nulo</translation>
    </message>
    <message>
        <source>⚠ Fenêtres impossibles à composer : {n}</source>
        <translation>⚠ Janelas impossíveis de compor: {n}</translation>
    </message>
    <message>
        <source>⚠ Source absente des réglages</source>
        <translation>⚠ Fonte já não existe nas definições</translation>
    </message>
    <message>
        <source>Valeur MIDI de QLab {valeur} ramenée à {limite}</source>
        <translation>Valor MIDI do QLab {valeur} ajustado para {limite}</translation>
    </message>
    <message>
        <source>... et {n} autres</source>
        <translation>... e mais {n}</translation>
    </message>
    <message>
        <source>Torvaline peut envoyer une fois par jour des statistiques d&apos;usage anonymes : version, système, langue et familles de fonctions utilisées, sans nom ni contenu de spectacle. Les autoriser ?</source>
        <translation>O Torvaline pode enviar uma vez por dia estatísticas de uso anónimas: versão, sistema, idioma e famílias de funções usadas, sem nome nem conteúdo do espetáculo. Permiti-las?</translation>
    </message>
    <message>
        <source>Voir le contenu</source>
        <translation>Ver o conteúdo</translation>
    </message>
    <message>
        <source>Contenu des statistiques d&apos;usage</source>
        <translation>Conteúdo das estatísticas de uso</translation>
    </message>
    <message>
        <source>Modification refusée : liaison avec l&apos;hôte coupée</source>
        <translation>Alteração recusada: ligação ao anfitrião interrompida</translation>
    </message>
    <message>
        <source>Commande refusée : liaison avec l&apos;hôte coupée</source>
        <translation>Comando recusado: ligação ao anfitrião interrompida</translation>
    </message>
    <message>
        <source>Modification refusée : accès {niveau}</source>
        <translation>Alteração recusada: acesso {niveau}</translation>
    </message>
    <message>
        <source>Commande refusée : accès {niveau}</source>
        <translation>Comando recusado: acesso {niveau}</translation>
    </message>
    <message>
        <source>Ajout refusé : des groupes seraient imbriqués sur plus de {max} niveaux</source>
        <translation>Adição recusada: os grupos ficariam aninhados em mais de {max} níveis</translation>
    </message>
    <message>
        <source>Ajout refusé : le show passerait les {max} cues qu&apos;il peut contenir</source>
        <translation>Adição recusada: o espetáculo ultrapassaria as {max} cues que pode conter</translation>
    </message>
    <message>
        <source>Plafond de {limite} cues du show atteint : cette cue et toutes les suivantes ne sont pas reprises</source>
        <translation>Atingido o limite de {limite} cues do espetáculo: esta cue e todas as seguintes não são importadas</translation>
    </message>
    <message>
        <source>Groupes imbriqués sur plus de {limite} niveaux : les cues de ce groupe ne sont pas reprises</source>
        <translation>Grupos aninhados em mais de {limite} níveis: as cues deste grupo não são importadas</translation>
    </message>
    <message>
        <source>Nom de plus de {limite} caractères, coupé</source>
        <translation>Nome com mais de {limite} caracteres, cortado</translation>
    </message>
    <message>
        <source>Numéro de plus de {limite} caractères, coupé</source>
        <translation>Número com mais de {limite} caracteres, cortado</translation>
    </message>
    <message>
        <source>Notes de plus de {limite} caractères, coupées</source>
        <translation>Notas com mais de {limite} caracteres, cortadas</translation>
    </message>
    <message>
        <source>Géométrie vidéo de QLab non reprise : {champs}</source>
        <translation>Geometria de vídeo do QLab não transposta: {champs}</translation>
    </message>
    <message>
        <source>Les cues qu&apos;elle contient ne sont pas reprises</source>
        <translation>As cues que contém não são importadas</translation>
    </message>
    <message>
        <source>Erreur inconnue.</source>
        <translation>Erro desconhecido.</translation>
    </message>
    <message>
        <source>La conduite n&apos;a pas pu être convertie.</source>
        <translation>Não foi possível converter o alinhamento.</translation>
    </message>
    <message>
        <source>« {name} » ({machine}, adresse {address}) souhaite rejoindre la session.
Quel niveau d&apos;accès lui accorder ?</source>
        <translation>&quot;{name}&quot; ({machine}, endereço {address}) pretende entrar na sessão.
Que nível de acesso lhe quer conceder?</translation>
    </message>
    <message>
        <source>Machines appairées avec cet hôte, connectées ou non. Ajustez le niveau d&apos;accès de chacune ; le changement est immédiat.</source>
        <translation>Computadores emparelhados com este anfitrião, ligados ou não. Ajuste o nível de acesso de cada um; a alteração é imediata.</translation>
    </message>
    <message>
        <source>Aucune machine appairée.</source>
        <translation>Nenhum computador emparelhado.</translation>
    </message>
    <message>
        <source>Connectée</source>
        <translation>Ligado</translation>
    </message>
    <message>
        <source>Hors ligne, dernier contact le {date}</source>
        <translation>Desligado, último contacto em {date}</translation>
    </message>
    <message>
        <source>Hors ligne, dernier contact inconnu</source>
        <translation>Desligado, último contacto desconhecido</translation>
    </message>
    <message>
        <source>Coworking : l&apos;hôte refuse pour l&apos;instant les appairages depuis cette adresse (trop de codes faux) ; nouvel essai automatique</source>
        <translation>Coworking: o anfitrião recusa por agora os emparelhamentos a partir deste endereço (demasiados códigos errados); nova tentativa automática</translation>
    </message>
    <message>
        <source>Cocher cette case donne votre accord à l&apos;envoi ; la décocher le retire.</source>
        <translation>Marcar esta caixa dá o seu consentimento ao envio; desmarcá-la retira-o.</translation>
    </message>
    <message>
        <source>Comportement Stop All</source>
        <translation>Comportamento do Stop All</translation>
    </message>
    <message>
        <source>Afficher / Masquer l&apos;inspector</source>
        <translation>Mostrar / Ocultar o inspetor</translation>
    </message>
    <message>
        <source>Le système n&apos;a pas pu ouvrir le dossier des journaux. Il se trouve ici :</source>
        <translation>O sistema não conseguiu abrir a pasta dos registos. Encontra-se aqui:</translation>
    </message>
    <message>
        <source>Fichier créé sur le Bureau :
{name}

Envoyez-le en pièce jointe à {adresse} en décrivant le problème rencontré.</source>
        <translation>Ficheiro criado no Ambiente de trabalho:
{name}

Envie-o em anexo para {adresse}, descrevendo o problema encontrado.</translation>
    </message>
    <message>
        <source>Fichier créé sur le Bureau :
{name}

Joignez-le à votre demande d&apos;aide en décrivant le problème rencontré.</source>
        <translation>Ficheiro criado no Ambiente de trabalho:
{name}

Anexe-o ao seu pedido de ajuda, descrevendo o problema encontrado.</translation>
    </message>
    <message>
        <source>Cue {type}</source>
        <translation>Cue {type}</translation>
    </message>
    <message>
        <source>Flux</source>
        <translation>Fluxo</translation>
    </message>
    <message>
        <source>Fondu</source>
        <translation>Fade</translation>
    </message>
    <message>
        <source>Attente</source>
        <translation>Espera</translation>
    </message>
    <message>
        <source>Aller à</source>
        <translation>Ir para</translation>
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
        <translation>Coworking: {action} indisponível em modo cliente</translation>
    </message>
    <message>
        <source>nouveau projet</source>
        <translation>novo projeto</translation>
    </message>
    <message>
        <source>ouvrir un projet</source>
        <translation>abrir um projeto</translation>
    </message>
    <message>
        <source>importer des sous-titres</source>
        <translation>importar legendas</translation>
    </message>
    <message>
        <source>annuler</source>
        <translation>anular</translation>
    </message>
    <message>
        <source>rétablir</source>
        <translation>refazer</translation>
    </message>
    <message>
        <source>Serveur MCP : {erreur}</source>
        <translation>Servidor MCP: {erreur}</translation>
    </message>
    <message>
        <source>Serveur MCP : en écoute sur {adresse}</source>
        <translation>Servidor MCP: à escuta em {adresse}</translation>
    </message>
    <message>
        <source>Création :</source>
        <translation>A criar:</translation>
    </message>
    <message>
        <source>Bundle créé :</source>
        <translation>Pacote criado:</translation>
    </message>
    <message>
        <source>Bouge un contrôleur MIDI pour {canal}...</source>
        <translation>Mexe num controlador MIDI para {canal}...</translation>
    </message>
    <message>
        <source>CC{numero} assigné ✓</source>
        <translation>CC{numero} atribuído ✓</translation>
    </message>
    <message>
        <source>données illisibles : fichier endommagé ou format inconnu</source>
        <translation>dados ilegíveis: ficheiro danificado ou formato desconhecido</translation>
    </message>
    <message>
        <source>fin du fichier atteinte trop tôt</source>
        <translation>fim do ficheiro atingido demasiado cedo</translation>
    </message>
    <message>
        <source>aucun décodeur pour ce format</source>
        <translation>nenhum descodificador para este formato</translation>
    </message>
    <message>
        <source>format de fichier inconnu</source>
        <translation>formato de ficheiro desconhecido</translation>
    </message>
    <message>
        <source>type d&apos;adresse non pris en charge</source>
        <translation>tipo de endereço não suportado</translation>
    </message>
    <message>
        <source>flux introuvable</source>
        <translation>fluxo não encontrado</translation>
    </message>
    <message>
        <source>accès refusé par le serveur (401)</source>
        <translation>acesso recusado pelo servidor (401)</translation>
    </message>
    <message>
        <source>accès refusé par le serveur (403)</source>
        <translation>acesso recusado pelo servidor (403)</translation>
    </message>
    <message>
        <source>introuvable sur le serveur (404)</source>
        <translation>não encontrado no servidor (404)</translation>
    </message>
    <message>
        <source>erreur inconnue</source>
        <translation>erro desconhecido</translation>
    </message>
    <message>
        <source>connexion refusée</source>
        <translation>ligação recusada</translation>
    </message>
    <message>
        <source>délai de connexion dépassé</source>
        <translation>tempo de ligação esgotado</translation>
    </message>
    <message>
        <source>connexion coupée par l&apos;autre machine</source>
        <translation>ligação cortada pela outra máquina</translation>
    </message>
    <message>
        <source>réseau inaccessible</source>
        <translation>rede inacessível</translation>
    </message>
    <message>
        <source>machine inaccessible</source>
        <translation>máquina inacessível</translation>
    </message>
    <message>
        <source>Dossier</source>
        <translation>Pasta</translation>
    </message>
    <message>
        <source>Lecteur</source>
        <translation>Unidade</translation>
    </message>
    <message>
        <source>Raccourci</source>
        <translation>Atalho</translation>
    </message>
    <message>
        <source>Inconnu</source>
        <translation>Desconhecido</translation>
    </message>
    <message>
        <source>{largeur} x {hauteur} pixels, au-delà de la limite de {limite} mégapixels</source>
        <translation>{largeur} x {hauteur} pixels, acima do limite de {limite} megapixels</translation>
    </message>
    <message>
        <source>La vidéo « {fichier} » n&apos;a aucune image : seul son son est joué</source>
        <translation>O vídeo &quot;{fichier}&quot; não tem imagem: só o som é reproduzido</translation>
    </message>
    <message>
        <source>Coworking HÔTE : en écoute sur {adresse}:{port}</source>
        <translation>Coworking ANFITRIÃO: a escutar em {adresse}:{port}</translation>
    </message>
    <message>
        <source>Serveur coworking arrêté : {raison}</source>
        <translation>Servidor coworking parado: {raison}</translation>
    </message>
    <message>
        <source>Impossible d&apos;héberger la session sur le port {port} : {raison}</source>
        <translation>Não é possível alojar a sessão na porta {port}: {raison}</translation>
    </message>
    <message>
        <source>En écoute sur le port {port}</source>
        <translation>A escutar na porta {port}</translation>
    </message>
    <message>
        <source>Ouverture du port {port}…</source>
        <translation>A abrir a porta {port}…</translation>
    </message>
    <message>
        <source>Réessayer sur ce port</source>
        <translation>Tentar de novo nesta porta</translation>
    </message>
    <message>
        <source>Coworking : la demande de {nom} n&apos;attend plus de réponse</source>
        <translation>Coworking: o pedido de {nom} já não espera resposta</translation>
    </message>
    <message>
        <source>Coworking : %1 reconnecté (%2)</source>
        <translation>Coworking: %1 reconectado (%2)</translation>
    </message>
    <message>
        <source>Coworking : réponse pour %1 arrivée trop tard, ignorée</source>
        <translation>Coworking: a resposta para %1 chegou tarde demais e foi ignorada</translation>
    </message>
    <message>
        <source>Coworking : %1 admis (%2)</source>
        <translation>Coworking: %1 admitido (%2)</translation>
    </message>
    <message>
        <source>Coworking : %1 refusé</source>
        <translation>Coworking: %1 recusado</translation>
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
        <translation>Coworking: acesso de %1 revogado</translation>
    </message>
    <message>
        <source>Coworking : identité de l&apos;hôte indisponible (%1)</source>
        <translation>Coworking: identidade do anfitrião indisponível (%1)</translation>
    </message>
    <message>
        <source>Coworking : %1</source>
        <translation>Coworking: %1</translation>
    </message>
    <message>
        <source>Coworking : action &apos;%1&apos; refusée pour %2 (permission)</source>
        <translation>Coworking: ação &apos;%1&apos; recusada para %2 (permissão)</translation>
    </message>
    <message>
        <source>Coworking CLIENT : connecté à %1:%2</source>
        <translation>Coworking CLIENTE: conectado a %1:%2</translation>
    </message>
    <message>
        <source>Coworking : arrêté</source>
        <translation>Coworking: parado</translation>
    </message>
    <message>
        <source>Coworking : déconnecté (%1)</source>
        <translation>Coworking: desconectado (%1)</translation>
    </message>
    <message>
        <source>Coworking : hôte vérifié, empreinte %1</source>
        <translation>Coworking: anfitrião verificado, impressão digital %1</translation>
    </message>
    <message>
        <source>Coworking : l&apos;hôte %1 n&apos;a pas prouvé le code de session, connexion abandonnée</source>
        <translation>Coworking: o anfitrião %1 não provou o código de sessão, ligação abandonada</translation>
    </message>
    <message>
        <source>Coworking : hôte inconnu (%1), saisissez le code de session</source>
        <translation>Coworking: anfitrião desconhecido (%1), introduza o código de sessão</translation>
    </message>
    <message>
        <source>Coworking : accès %1</source>
        <translation>Coworking: acesso %1</translation>
    </message>
    <message>
        <source>Coworking : action &apos;%1&apos; refusée pour %2 (%3)</source>
        <translation>Coworking: ação &apos;%1&apos; recusada para %2 (%3)</translation>
    </message>
    <message>
        <source>Coworking : routing mis à jour (%1)</source>
        <translation>Coworking: encaminhamento atualizado (%1)</translation>
    </message>
    <message>
        <source>Coworking : réglages non enregistrés (%1)</source>
        <translation>Coworking: definições não guardadas (%1)</translation>
    </message>
    <message>
        <source>Coworking : mire impossible sur &apos;%1&apos;</source>
        <translation>Coworking: impossível mostrar o padrão de teste em &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Coworking : mire lancée sur &apos;%1&apos; (demande distante)</source>
        <translation>Coworking: padrão de teste iniciado em &apos;%1&apos; (pedido remoto)</translation>
    </message>
    <message>
        <source>Coworking : mire arrêtée sur &apos;%1&apos; (demande distante)</source>
        <translation>Coworking: padrão de teste parado em &apos;%1&apos; (pedido remoto)</translation>
    </message>
    <message>
        <source>Coworking : demande d&apos;asset refusée (fichier hors projet)</source>
        <translation>Coworking: pedido de recurso recusado (ficheiro fora do projeto)</translation>
    </message>
    <message>
        <source>Client coworking arrêté : %1</source>
        <translation>Cliente de coworking parado: %1</translation>
    </message>
    <message>
        <source>L&apos;hôte a refusé la modification (%1) ; ses valeurs sont rétablies dans la fenêtre.</source>
        <translation>O anfitrião recusou a alteração (%1); a janela volta a mostrar os seus valores.</translation>
    </message>
    <message>
        <source>Indisponible avec l&apos;accès {niveau}</source>
        <translation>Indisponível com o acesso {niveau}</translation>
    </message>
    <message>
        <source>  +{n} de plus…</source>
        <translation>  +{n} mais…</translation>
    </message>
    <message>
        <source>  + Cue :  </source>
        <translation>  + Cue:  </translation>
    </message>
    <message>
        <source>Manuel (host / adresse directe)</source>
        <translation>Manual (host / endereço direto)</translation>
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
        <translation>Endereço:</translation>
    </message>
    <message>
        <source>Position X/Y :</source>
        <translation>Posição X/Y:</translation>
    </message>
    <message>
        <source>Rotation X/Y/Z :</source>
        <translation>Rotação X/Y/Z:</translation>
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
        <translation>Ch {n}  (ex.: Frontal L, Retorno, Sub...)</translation>
    </message>
    <message>
        <source>Sortie {n} :</source>
        <translation>Saída {n}:</translation>
    </message>
    <message>
        <source>OK - Message test envoyé → {adresse}</source>
        <translation>OK - Mensagem de teste enviada → {adresse}</translation>
    </message>
    <message>
        <source>Ouvrir projet</source>
        <translation>Abrir projeto</translation>
    </message>
    <message>
        <source>Emplacement du bundle</source>
        <translation>Local do pacote</translation>
    </message>
    <message>
        <source>Aucune vidéo</source>
        <translation>Sem vídeo</translation>
    </message>
    <message>
        <source>{nom} (copie)</source>
        <translation>{nom} (cópia)</translation>
    </message>
    <message>
        <source>Médias</source>
        <translation>Multimédia</translation>
    </message>
    <message>
        <source>Sortie LR</source>
        <translation>Saída LR</translation>
    </message>
    <message>
        <source>Écran par défaut</source>
        <translation>Ecrã predefinido</translation>
    </message>
    <message>
        <source>Surface principale</source>
        <translation>Superfície principal</translation>
    </message>
    <message>
        <source>Stop Preview</source>
        <translation>Parar pré-visualização</translation>
    </message>
    <message>
        <source>Reset points</source>
        <translation>Repor pontos</translation>
    </message>
    <message>
        <source>Lier Ch {i} et Ch {n}</source>
        <translation>Ligar Ch {i} e Ch {n}</translation>
    </message>
    <message>
        <source>Le fichier n&apos;est pas un document JSON valide : ligne {ligne}, colonne {colonne} ({raison})</source>
        <translation>O ficheiro não é um documento JSON válido: linha {ligne}, coluna {colonne} ({raison})</translation>
    </message>
    <message>
        <source>texte en trop après la valeur</source>
        <translation>texto a mais depois do valor</translation>
    </message>
    <message>
        <source>valeur inconnue</source>
        <translation>valor desconhecido</translation>
    </message>
    <message>
        <source>valeur attendue, fin du texte</source>
        <translation>valor esperado, fim do texto</translation>
    </message>
    <message>
        <source>valeur attendue</source>
        <translation>valor esperado</translation>
    </message>
    <message>
        <source>imbrication trop profonde</source>
        <translation>aninhamento demasiado profundo</translation>
    </message>
    <message>
        <source>clé attendue</source>
        <translation>chave esperada</translation>
    </message>
    <message>
        <source>« : » attendu</source>
        <translation>esperado «:»</translation>
    </message>
    <message>
        <source>« , » ou « } » attendu</source>
        <translation>esperado «,» ou «}»</translation>
    </message>
    <message>
        <source>« , » ou « ] » attendu</source>
        <translation>esperado «,» ou «]»</translation>
    </message>
    <message>
        <source>échappement \u incomplet</source>
        <translation>escape \u incompleto</translation>
    </message>
    <message>
        <source>échappement \u invalide</source>
        <translation>escape \u inválido</translation>
    </message>
    <message>
        <source>texte UTF-8 invalide</source>
        <translation>texto UTF-8 inválido</translation>
    </message>
    <message>
        <source>texte non terminé</source>
        <translation>texto não terminado</translation>
    </message>
    <message>
        <source>caractère de contrôle dans un texte</source>
        <translation>carácter de controlo num texto</translation>
    </message>
    <message>
        <source>demi-caractère UTF-16 isolé</source>
        <translation>substituto UTF-16 isolado</translation>
    </message>
    <message>
        <source>échappement inconnu</source>
        <translation>escape desconhecido</translation>
    </message>
    <message>
        <source>nombre invalide</source>
        <translation>número inválido</translation>
    </message>
    <message>
        <source>nombre trop grand</source>
        <translation>número demasiado grande</translation>
    </message>
    <message>
        <source>{nombre} textes de ce show dépassaient leur longueur maximale et ont été coupés à l&apos;ouverture. Le show les gardera coupés quand il sera enregistré :</source>
        <translation>{nombre} textos deste espetáculo excediam o comprimento máximo e foram cortados ao abrir. O espetáculo guarda-os cortados ao ser gravado:</translation>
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
        <translation>Endereço OSC com mais de {limite} caracteres, cortado</translation>
    </message>
    <message>
        <source>Message OSC coupé à {nombre} arguments de {limite} caractères au plus</source>
        <translation>Mensagem OSC cortada a {nombre} argumentos de no máximo {limite} caracteres</translation>
    </message>
    <message>
        <source>Nom de liste de plus de {limite} caractères, coupé</source>
        <translation>Nome de lista com mais de {limite} caracteres, cortado</translation>
    </message>
    <message>
        <source>Aucun numéro après « {precedent} » ne tient en {limite} caractères : cue laissée sans numéro</source>
        <translation>Nenhum número depois de «{precedent}» cabe em {limite} caracteres: cue deixada sem número</translation>
    </message>
    <message>
        <source>Taille maximale d&apos;un show ({limite} Mo) atteinte : cette cue et toutes les suivantes ne sont pas reprises</source>
        <translation>Tamanho máximo de um espetáculo ({limite} MB) atingido: esta cue e todas as seguintes não são importadas</translation>
    </message>
    <message>
        <source>{champ} : un collaborateur a mis « {valeur} »</source>
        <translation>{champ}: um colaborador definiu «{valeur}»</translation>
    </message>
    <message>
        <source>Votre saisie est gardée : Appliquer l&apos;enregistre, Annuler reprend la sienne.</source>
        <translation>A sua entrada é mantida: Aplicar guarda-a, Cancelar fica com a do colaborador.</translation>
    </message>
    <message>
        <source>Un collaborateur a changé aussi des champs que vous modifiez ; vos valeurs, marquées d&apos;un point orange, sont gardées : Appliquer les enregistre, Annuler reprend les siennes.</source>
        <translation>Um colaborador também alterou campos que está a editar; os seus valores, marcados com um ponto laranja, são mantidos: Aplicar guarda-os, Cancelar fica com os do colaborador.</translation>
    </message>
    <message>
        <source>Valeur refusée : l&apos;hôte accepte de {min} à {max}. Rien n&apos;a été envoyé.</source>
        <translation>Valor recusado: o anfitrião aceita de {min} a {max}. Nada foi enviado.</translation>
    </message>
    <message>
        <source>Modification refusée par l&apos;hôte ({raison}) : {modification}</source>
        <translation>Modificação recusada pelo anfitrião ({raison}): {modification}</translation>
    </message>
    <message>
        <source>Non transmis à l&apos;hôte, à refaire si besoin : {modification}</source>
        <translation>Não transmitido ao anfitrião, refaça se necessário: {modification}</translation>
    </message>
    <message>
        <source>{n} modification(s) en attente de l&apos;hôte, renvoyée(s) à la reconnexion</source>
        <translation>{n} modificação(ões) aguardando o anfitrião, reenviada(s) na reconexão</translation>
    </message>
    <message>
        <source>modification de « {nom} »</source>
        <translation>modificação de «{nom}»</translation>
    </message>
    <message>
        <source>ajout de « {nom} »</source>
        <translation>adição de «{nom}»</translation>
    </message>
    <message>
        <source>suppression de « {nom} »</source>
        <translation>eliminação de «{nom}»</translation>
    </message>
    <message>
        <source>opération {type}</source>
        <translation>operação {type}</translation>
    </message>
    <message>
        <source>Sans réponse de l&apos;hôte à la fermeture de la session : {modification}</source>
        <translation>Sem resposta do anfitrião ao fechar a sessão: {modification}</translation>
    </message>
    <message>
        <source>Révoquer l&apos;accès</source>
        <translation>Revogar o acesso</translation>
    </message>
    <message>
        <source>Révoquer l&apos;accès de « {nom} » ? Ses connexions sont fermées tout de suite ; cette machine devra de nouveau saisir le code de session.</source>
        <translation>Revogar o acesso de «{nom}»? As suas ligações são fechadas de imediato; esta máquina terá de introduzir de novo o código de sessão.</translation>
    </message>
    <message>
        <source>L&apos;hôte a fermé la session.</source>
        <translation>O anfitrião fechou a sessão.</translation>
    </message>
    <message>
        <source>L&apos;hôte a refusé cette machine. Rouvrez la session pour demander de nouveau l&apos;accès.</source>
        <translation>O anfitrião recusou esta máquina. Abra de novo a sessão para pedir acesso outra vez.</translation>
    </message>
    <message>
        <source>L&apos;hôte n&apos;a pas répondu à temps. Rouvrez la session pour demander de nouveau l&apos;accès.</source>
        <translation>O anfitrião não respondeu a tempo. Abra de novo a sessão para pedir acesso outra vez.</translation>
    </message>
    <message>
        <source>Contrôle (GO/Stop) : votre niveau d&apos;accès ne permet pas de modifier le routage de l&apos;hôte.</source>
        <translation>Controlo (GO/Stop): o seu nível de acesso não permite alterar o encaminhamento do anfitrião.</translation>
    </message>
    <message>
        <source>Coworking : {commande} pas encore confirmée par l&apos;hôte, liaison peut-être bloquée</source>
        <translation>Coworking: {commande} ainda não confirmada pelo anfitrião, a ligação pode estar bloqueada</translation>
    </message>
    <message>
        <source>Non joué : {commande} reçue par l&apos;hôte avec {n} s de retard</source>
        <translation>Não executado: {commande} chegou ao anfitrião com {n} s de atraso</translation>
    </message>
    <message>
        <source>Exécuté avec retard : {commande} reçue par l&apos;hôte avec {n} s de retard</source>
        <translation>Executado com atraso: {commande} chegou ao anfitrião com {n} s de atraso</translation>
    </message>
</context>
</TS>
