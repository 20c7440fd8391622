<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh" sourcelanguage="fr">
<context>
    <name>tvx::i18n</name>
    <message>
        <source>Port MIDI local</source>
        <translation>本地 MIDI 端口</translation>
    </message>
    <message>
        <source>Console réseau (TCP)</source>
        <translation>网络调音台（TCP）</translation>
    </message>
    <message>
        <source>Transport:</source>
        <translation>传输方式：</translation>
    </message>
    <message>
        <source>(aucun port MIDI)</source>
        <translation>（无 MIDI 端口）</translation>
    </message>
    <message>
        <source>(manuel - IP/port direct)</source>
        <translation>（手动 - 直接输入 IP/端口）</translation>
    </message>
    <message>
        <source>Console MIDI</source>
        <translation>MIDI 调音台</translation>
    </message>
    <message>
        <source>Patch:</source>
        <translation>Patch：</translation>
    </message>
    <message>
        <source>IP console:</source>
        <translation>调音台 IP：</translation>
    </message>
    <message>
        <source>Port TCP:</source>
        <translation>TCP 端口：</translation>
    </message>
    <message>
        <source>Banque MIDI (facultatif)</source>
        <translation>MIDI 库（可选）</translation>
    </message>
    <message>
        <source>(manuel - messages bruts)</source>
        <translation>（手动 - 原始消息）</translation>
    </message>
    <message>
        <source>Banque:</source>
        <translation>库：</translation>
    </message>
    <message>
        <source>Commande:</source>
        <translation>命令：</translation>
    </message>
    <message>
        <source>SysEx invalide</source>
        <translation>无效的 SysEx</translation>
    </message>
    <message>
        <source>Consoles MIDI pilotables sur TCP : Allen &amp; Heath (SQ, dLive, Avantis), Yamaha (CL/QL/TF/Rivage via RCP), DiGiCo. Une cue MIDI peut cibler l&apos;un de ces patches, ou saisir une IP et un port en direct.</source>
        <translation>可通过 TCP 控制的 MIDI 调音台：Allen &amp; Heath（SQ、dLive、Avantis）、Yamaha（CL/QL/TF/Rivage，经 RCP）、DiGiCo。MIDI Cue 可以指向其中某个 Patch，也可以直接输入 IP 和端口。</translation>
    </message>
    <message>
        <source>MIDI TCP</source>
        <translation>MIDI TCP</translation>
    </message>
    <message>
        <source>Rappeler un preset</source>
        <translation>调用预置位</translation>
    </message>
    <message>
        <source>Enregistrer un preset</source>
        <translation>保存预置位</translation>
    </message>
    <message>
        <source>Déplacement continu (pan/tilt/zoom)</source>
        <translation>连续移动（水平/俯仰/变焦）</translation>
    </message>
    <message>
        <source>Logiciel de régie</source>
        <translation>演出控制软件</translation>
    </message>
    <message>
        <source>Console son</source>
        <translation>调音台</translation>
    </message>
    <message>
        <source>Console lumière</source>
        <translation>灯光控台</translation>
    </message>
    <message>
        <source>Serveur vidéo / mapping</source>
        <translation>视频服务器 / 投影映射</translation>
    </message>
    <message>
        <source>Logiciel de spectacle</source>
        <translation>演出软件</translation>
    </message>
    <message>
        <source>Veille</source>
        <translation>待机</translation>
    </message>
    <message>
        <source>Allumé</source>
        <translation>已开机</translation>
    </message>
    <message>
        <source>En refroidissement</source>
        <translation>正在冷却</translation>
    </message>
    <message>
        <source>En préchauffage</source>
        <translation>正在预热</translation>
    </message>
    <message>
        <source>Vidéo coupée</source>
        <translation>视频已关闭</translation>
    </message>
    <message>
        <source>Audio coupé</source>
        <translation>音频已关闭</translation>
    </message>
    <message>
        <source>Vidéo + audio coupés</source>
        <translation>视频 + 音频已关闭</translation>
    </message>
    <message>
        <source>Rien coupé</source>
        <translation>均未关闭</translation>
    </message>
    <message>
        <source>Ventilateur</source>
        <translation>风扇</translation>
    </message>
    <message>
        <source>Lampe</source>
        <translation>灯泡</translation>
    </message>
    <message>
        <source>Température</source>
        <translation>温度</translation>
    </message>
    <message>
        <source>Capot</source>
        <translation>机盖</translation>
    </message>
    <message>
        <source>Filtre</source>
        <translation>滤网</translation>
    </message>
    <message>
        <source>Autre</source>
        <translation>其他</translation>
    </message>
    <message>
        <source>Avertissement</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>allumée</source>
        <translation>已点亮</translation>
    </message>
    <message>
        <source>éteinte</source>
        <translation>已熄灭</translation>
    </message>
    <message>
        <source>OSC Query indisponible sur le port {port} ({raison}) : choisir un autre port OSC.</source>
        <translation>端口 {port} 上的 OSC Query 不可用（{raison}）：请选择其他 OSC 端口。</translation>
    </message>
    <message>
        <source>ex : SQ scène</source>
        <translation>例如：舞台 SQ</translation>
    </message>
    <message>
        <source>Sphériser :</source>
        <translation>球面化：</translation>
    </message>
    <message>
        <source>Sphériser la grille</source>
        <translation>球面化网格</translation>
    </message>
    <message>
        <source>Sphérique</source>
        <translation>球面</translation>
    </message>
    <message>
        <source>Cylindrique</source>
        <translation>柱面</translation>
    </message>
    <message>
        <source>Sphérique : courbé dans les deux sens, pour un dôme. Cylindrique : courbé en largeur seulement, pour un mur courbe.</source>
        <translation>球面：双向弯曲，用于穹顶。柱面：仅横向弯曲，用于弧形墙。</translation>
    </message>
    <message>
        <source>Boule</source>
        <translation>球体</translation>
    </message>
    <message>
        <source>La surface est une boule : les vidéos sphériques y sont plaquées sur la moitié visible, noir autour. Les vidéos plates passent par le warp.</source>
        <translation>该投影面是一个球体：球形视频映射到可见的半球上，周围为黑色。普通平面视频则经由 Warp 变形输出。</translation>
    </message>
    <message>
        <source>Largeur du disque de la boule, en % de la largeur de la surface</source>
        <translation>球体圆盘宽度，占投影面宽度的百分比</translation>
    </message>
    <message>
        <source>Hauteur du disque de la boule, en % de la hauteur de la surface</source>
        <translation>球体圆盘高度，占投影面高度的百分比</translation>
    </message>
    <message>
        <source>Proportions</source>
        <translation>比例</translation>
    </message>
    <message>
        <source>Garder le rapport entre largeur et hauteur : la boule reste ronde quand on l&apos;agrandit</source>
        <translation>保持宽高比：放大时球体仍保持圆形</translation>
    </message>
    <message>
        <source>Décalage horizontal du disque (0 = centré)</source>
        <translation>圆盘水平偏移（0 = 居中）</translation>
    </message>
    <message>
        <source>Décalage vertical du disque (0 = centré)</source>
        <translation>圆盘垂直偏移（0 = 居中）</translation>
    </message>
    <message>
        <source>Vidéo sphérique</source>
        <translation>球形视频</translation>
    </message>
    <message>
        <source>Normale</source>
        <translation>普通</translation>
    </message>
    <message>
        <source>Domemaster</source>
        <translation>Domemaster</translation>
    </message>
    <message>
        <source>Équirectangulaire</source>
        <translation>等距柱状投影</translation>
    </message>
    <message>
        <source>Double fisheye</source>
        <translation>双鱼眼</translation>
    </message>
    <message>
        <source>Format de la vidéo. Une vidéo sphérique n&apos;est plaquée que sur une surface réglée en boule ; ailleurs elle passe telle quelle par le warp.</source>
        <translation>视频格式。球形视频只会映射到设为球体的投影面上；在其他投影面上则原样经由 Warp 变形输出。</translation>
    </message>
    <message>
        <source>Format :</source>
        <translation>格式：</translation>
    </message>
    <message>
        <source>Miroir</source>
        <translation>镜像</translation>
    </message>
    <message>
        <source>Retourner gauche-droite : une vidéo 360 ou un domemaster sont faits pour être vus de l&apos;intérieur, et sortent inversés sur l&apos;extérieur d&apos;une boule.</source>
        <translation>左右翻转：360 视频或 Domemaster 是为从内部观看而制作的，投到球体外表面时会左右颠倒。</translation>
    </message>
    <message>
        <source>Quelle partie de la vidéo fait face au public (gauche-droite)</source>
        <translation>视频的哪一部分朝向观众（左右方向）</translation>
    </message>
    <message>
        <source>Monter ou descendre le contenu sur la boule</source>
        <translation>在球体上向上或向下移动内容</translation>
    </message>
    <message>
        <source>Faire tourner l&apos;image autour de l&apos;axe du projecteur</source>
        <translation>让画面绕投影机光轴旋转</translation>
    </message>
    <message>
        <source>Orientation :</source>
        <translation>朝向：</translation>
    </message>
    <message>
        <source>Champ de l&apos;objectif fisheye : 180° pour un domemaster, souvent 190 à 200° pour une caméra 360</source>
        <translation>鱼眼镜头视场角：Domemaster 为 180°，360 相机通常为 190 至 200°</translation>
    </message>
    <message>
        <source>Objectif :</source>
        <translation>镜头：</translation>
    </message>
    <message>
        <source>Boule (vidéos sphériques)</source>
        <translation>球体（球形视频）</translation>
    </message>
    <message>
        <source>Cette surface est une boule</source>
        <translation>该投影面是一个球体</translation>
    </message>
    <message>
        <source>Cercle parfait</source>
        <translation>正圆</translation>
    </message>
    <message>
        <source>Remettre un disque rond de toute la hauteur, centré</source>
        <translation>恢复为全高、居中的正圆圆盘</translation>
    </message>
    <message>
        <source>En pixels :</source>
        <translation>像素值：</translation>
    </message>
    <message>
        <source>Point sélectionné</source>
        <translation>选中的点</translation>
    </message>
    <message>
        <source>Déplacer de 10 pixels au lieu d&apos;un</source>
        <translation>每次移动 10 像素而不是 1 像素</translation>
    </message>
    <message>
        <source>Monter d&apos;un pixel</source>
        <translation>上移 1 像素</translation>
    </message>
    <message>
        <source>Décaler d&apos;un pixel à gauche</source>
        <translation>左移 1 像素</translation>
    </message>
    <message>
        <source>Décaler d&apos;un pixel à droite</source>
        <translation>右移 1 像素</translation>
    </message>
    <message>
        <source>Descendre d&apos;un pixel</source>
        <translation>下移 1 像素</translation>
    </message>
    <message>
        <source>Remettre ce point à zéro</source>
        <translation>将此点复位</translation>
    </message>
    <message>
        <source>Sphériser (image plate)</source>
        <translation>球面化（平面画面）</translation>
    </message>
    <message>
        <source>Force :</source>
        <translation>强度：</translation>
    </message>
    <message>
        <source>Média sphérique</source>
        <translation>球形媒体</translation>
    </message>
    <message>
        <source>Format du média. Un média sphérique n&apos;est plaqué que sur une surface réglée en boule ; ailleurs il passe tel quel par le warp.</source>
        <translation>媒体格式。球形媒体只会映射到设为球体的投影面上；在其他投影面上则原样经由 Warp 变形输出。</translation>
    </message>
    <message>
        <source>Forme :</source>
        <translation>形状：</translation>
    </message>
    <message>
        <source>Cylindre</source>
        <translation>圆柱</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>矩形</translation>
    </message>
    <message>
        <source>Triangle</source>
        <translation>三角形</translation>
    </message>
    <message>
        <source>Polygone</source>
        <translation>多边形</translation>
    </message>
    <message>
        <source>Géométrie / Masque</source>
        <translation>几何 / 遮罩</translation>
    </message>
    <message>
        <source>Masque :</source>
        <translation>遮罩：</translation>
    </message>
    <message>
        <source>Selon la forme</source>
        <translation>按形状</translation>
    </message>
    <message>
        <source>Depuis une image</source>
        <translation>来自图片</translation>
    </message>
    <message>
        <source>Depuis une image : le blanc s&apos;affiche, le noir est masqué, le gris à moitié. L&apos;image est étirée à la résolution de la surface et enregistrée avec elle.</source>
        <translation>来自图片：白色显示，黑色遮挡，灰色半透明。图片会拉伸到投影面的分辨率，并随投影面一起保存。</translation>
    </message>
    <message>
        <source>Choisir une image…</source>
        <translation>选择图片…</translation>
    </message>
    <message>
        <source>Choisir l&apos;image du masque</source>
        <translation>选择遮罩图片</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>Ce fichier n&apos;est pas une image lisible.</source>
        <translation>该文件不是可读取的图片。</translation>
    </message>
    <message>
        <source>Toute la surface, centrée : 100 % de large et de haut</source>
        <translation>整个投影面，居中：宽高均为 100%</translation>
    </message>
    <message>
        <source>Masque</source>
        <translation>遮罩</translation>
    </message>
    <message>
        <source>Aide au plaquage</source>
        <translation>贴合辅助</translation>
    </message>
    <message>
        <source>Fait entrer l&apos;image dans le masque. 0 % : l&apos;image reste normale. 100 % : elle remplit exactement la forme du masque. Sans effet sur une vidéo sphérique, déjà projetée dans la boule.</source>
        <translation>让画面贴合到遮罩中。0%：画面保持原样。100%：画面恰好填满遮罩形状。对已投射到球体中的球形视频无效。</translation>
    </message>
    <message>
        <source>Tout ce qui sort du masque est noir, quoi qu&apos;il arrive : le warp déforme l&apos;image, jamais le masque. Une vidéo sphérique est projetée dans une boule ou un cylindre.</source>
        <translation>遮罩以外的部分始终为黑色：Warp 只会使画面变形，不会使遮罩变形。球形视频会被投射到球体或圆柱中。</translation>
    </message>
    <message>
        <source>Côtés :</source>
        <translation>边数：</translation>
    </message>
    <message>
        <source>Axe :</source>
        <translation>轴向：</translation>
    </message>
    <message>
        <source>Colonne (verticale)</source>
        <translation>立柱（垂直）</translation>
    </message>
    <message>
        <source>Tube couché (horizontal)</source>
        <translation>横卧圆筒（水平）</translation>
    </message>
    <message>
        <source>Taille</source>
        <translation>尺寸</translation>
    </message>
    <message>
        <source>Largeur de la forme, en % de la largeur de la surface</source>
        <translation>形状宽度，占投影面宽度的百分比</translation>
    </message>
    <message>
        <source>Hauteur de la forme, en % de la hauteur de la surface</source>
        <translation>形状高度，占投影面高度的百分比</translation>
    </message>
    <message>
        <source>Garder le rapport entre largeur et hauteur quand on agrandit la forme</source>
        <translation>放大形状时保持宽高比</translation>
    </message>
    <message>
        <source>Forme régulière</source>
        <translation>规则形状</translation>
    </message>
    <message>
        <source>Cercle rond, carré, triangle équilatéral ou polygone régulier, de toute la hauteur, centré</source>
        <translation>全高、居中的正圆、正方形、等边三角形或正多边形</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Déplacer de 10 pixels (ou tourner de 10°) au lieu d&apos;un</source>
        <translation>每次移动 10 像素（或旋转 10°）而不是 1</translation>
    </message>
    <message>
        <source>Recentrer</source>
        <translation>重新居中</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>旋转</translation>
    </message>
    <message>
        <source>Tourner d&apos;un degré vers la gauche</source>
        <translation>向左旋转 1 度</translation>
    </message>
    <message>
        <source>Tourner d&apos;un degré vers la droite</source>
        <translation>向右旋转 1 度</translation>
    </message>
    <message>
        <source>Rotation de la forme sur la sortie, pour suivre un objet posé de biais</source>
        <translation>形状在输出上的旋转，用于贴合斜放的物体</translation>
    </message>
    <message>
        <source>Déformer la grille en sphère, comme point de départ à affiner ensuite à la main</source>
        <translation>将网格变形为球面，作为起点，之后再手动微调</translation>
    </message>
    <message>
        <source>La grille a déjà été retouchée à la main.

La sphérisation repart d&apos;une grille plate : ces retouches seront perdues.</source>
        <translation>网格已经手动调整过。

球面化会从平面网格重新开始：这些调整将会丢失。</translation>
    </message>
    <message>
        <source>Exporter la déformation…</source>
        <translation>导出变形…</translation>
    </message>
    <message>
        <source>Importer une déformation…</source>
        <translation>导入变形…</translation>
    </message>
    <message>
        <source>Exporter la déformation</source>
        <translation>导出变形</translation>
    </message>
    <message>
        <source>Importer une déformation</source>
        <translation>导入变形</translation>
    </message>
    <message>
        <source>Enregistrer cette grille de warp dans un fichier, pour la reposer sur un autre poste</source>
        <translation>将此 Warp 网格保存到文件，以便在另一台电脑上使用</translation>
    </message>
    <message>
        <source>Remplacer cette grille de warp par celle d&apos;un fichier</source>
        <translation>用文件中的 Warp 网格替换当前网格</translation>
    </message>
    <message>
        <source>Déformation Torvaline</source>
        <translation>Torvaline 变形</translation>
    </message>
    <message>
        <source>Cette surface n&apos;a pas encore de grille de warp.</source>
        <translation>该投影面还没有 Warp 网格。</translation>
    </message>
    <message>
        <source>points enregistrés.</source>
        <translation>个点已保存。</translation>
    </message>
    <message>
        <source>Remplacer la grille actuelle par</source>
        <translation>将当前网格替换为</translation>
    </message>
    <message>
        <source>points</source>
        <translation>个点</translation>
    </message>
    <message>
        <source>La grille actuelle sera perdue.</source>
        <translation>当前网格将会丢失。</translation>
    </message>
    <message>
        <source>Écriture impossible :</source>
        <translation>无法写入：</translation>
    </message>
    <message>
        <source>Vue temporelle</source>
        <translation>时间视图</translation>
    </message>
    <message>
        <source>cues</source>
        <translation>个 Cue</translation>
    </message>
    <message>
        <source>Point d&apos;entrée</source>
        <translation>入点</translation>
    </message>
    <message>
        <source>Départ</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>🔒 Verrouillé</source>
        <translation>🔒 已锁定</translation>
    </message>
    <message>
        <source>🔒 Verrouillé : déverrouiller pour modifier</source>
        <translation>🔒 已锁定：解锁后才能修改</translation>
    </message>
    <message>
        <source>Sortie</source>
        <translation>输出</translation>
    </message>
    <message>
        <source>⚠ Occupe le même écran qu&apos;une autre cue au même moment</source>
        <translation>⚠ 与另一个 Cue 在同一时刻占用同一屏幕</translation>
    </message>
    <message>
        <source>⚠ Écrans partagés :</source>
        <translation>⚠ 共享屏幕：</translation>
    </message>
    <message>
        <source>conflit de sortie</source>
        <translation>输出冲突</translation>
    </message>
    <message>
        <source>conflits de sortie</source>
        <translation>输出冲突</translation>
    </message>
    <message>
        <source>Temps cumulé</source>
        <translation>累计时间</translation>
    </message>
    <message>
        <source>Temps par bloc</source>
        <translation>分段计时</translation>
    </message>
    <message>
        <source>Règle continue : suppose chaque GO donné sans attendre, donc une durée MINIMALE</source>
        <translation>连续标尺：假定每个 GO 都立即按下，因此为最短时长</translation>
    </message>
    <message>
        <source>Chaque bloc repart à zéro : aucun chiffre ne suppose quoi que ce soit</source>
        <translation>每段从零开始计时：不做任何假定</translation>
    </message>
    <message>
        <source>Durée minimale</source>
        <translation>最短时长</translation>
    </message>
    <message>
        <source>Dézoomer</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>Zoomer</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Ajuster</source>
        <translation>适配</translation>
    </message>
    <message>
        <source>Ajuster le zoom pour voir toute la conduite</source>
        <translation>调整缩放以显示整个演出流程</translation>
    </message>
    <message>
        <source>⏱ Timeline</source>
        <translation>⏱ 时间轴</translation>
    </message>
    <message>
        <source>Vue temporelle : voir les cues placées dans le temps</source>
        <translation>时间视图：查看 Cue 在时间上的分布</translation>
    </message>
    <message>
        <source>Aucune cue à placer sur la timeline</source>
        <translation>没有可放到时间轴上的 Cue</translation>
    </message>
    <message>
        <source>Pre-wait</source>
        <translation>前置等待</translation>
    </message>
    <message>
        <source>Durée</source>
        <translation>时长</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>音频</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>Conduite</source>
        <translation>演出流程</translation>
    </message>
    <message>
        <source>Désarmée : ne joue pas, et n&apos;occupe aucun temps</source>
        <translation>未启用：不播放，也不占用时间</translation>
    </message>
    <message>
        <source>Tirer : rogne l&apos;entrée sans déplacer la sortie</source>
        <translation>拖动：裁剪入点，不移动出点</translation>
    </message>
    <message>
        <source>Tirer : change la durée</source>
        <translation>拖动：更改时长</translation>
    </message>
    <message>
        <source>Glisser : décale le pre-wait de cette cue</source>
        <translation>拖动：调整此 Cue 的前置等待</translation>
    </message>
    <message>
        <source>Entrées</source>
        <translation>输入</translation>
    </message>
    <message>
        <source>Entrée</source>
        <translation>输入</translation>
    </message>
    <message>
        <source>Entrée:</source>
        <translation>输入：</translation>
    </message>
    <message>
        <source>Entrée vidéo</source>
        <translation>视频输入</translation>
    </message>
    <message>
        <source>(aucune)</source>
        <translation>（无）</translation>
    </message>
    <message>
        <source>(périphérique absent)</source>
        <translation>（设备不存在）</translation>
    </message>
    <message>
        <source>Aucune entrée configurée - voir Préférences &gt; Vidéo &gt; Entrées</source>
        <translation>未配置输入 - 请参阅 偏好设置 &gt; 视频 &gt; 输入</translation>
    </message>
    <message>
        <source>Entrées vidéo en direct (webcam, carte d&apos;acquisition, source NDI), utilisées par les cues In Video.</source>
        <translation>实时视频输入（网络摄像头、采集卡、NDI 信号源），供 In Video Cue 使用。</translation>
    </message>
    <message>
        <source>Périphérique</source>
        <translation>设备</translation>
    </message>
    <message>
        <source>Texte:</source>
        <translation>文本：</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>样式</translation>
    </message>
    <message>
        <source>Police:</source>
        <translation>字体：</translation>
    </message>
    <message>
        <source>Gras</source>
        <translation>粗体</translation>
    </message>
    <message>
        <source>Italique</source>
        <translation>斜体</translation>
    </message>
    <message>
        <source>Souligné</source>
        <translation>下划线</translation>
    </message>
    <message>
        <source>Bas</source>
        <translation>底部</translation>
    </message>
    <message>
        <source>Haut</source>
        <translation>顶部</translation>
    </message>
    <message>
        <source>Centre</source>
        <translation>居中</translation>
    </message>
    <message>
        <source>Fondus:</source>
        <translation>淡入淡出：</translation>
    </message>
    <message>
        <source>Couleur du texte:</source>
        <translation>文字颜色：</translation>
    </message>
    <message>
        <source>Surlignage:</source>
        <translation>高亮：</translation>
    </message>
    <message>
        <source>Fond:</source>
        <translation>背景：</translation>
    </message>
    <message>
        <source>(transparent si décoché)</source>
        <translation>（未勾选时透明）</translation>
    </message>
    <message>
        <source>Importer des sous-titres (.srt)...</source>
        <translation>导入字幕（.srt）...</translation>
    </message>
    <message>
        <source>Aucun sous-titre trouvé dans ce fichier.</source>
        <translation>此文件中未找到字幕。</translation>
    </message>
    <message>
        <source>Sous-titres importés :</source>
        <translation>已导入字幕：</translation>
    </message>
    <message>
        <source>Impossible d&apos;importer :</source>
        <translation>无法导入：</translation>
    </message>
    <message>
        <source>Tous les fichiers</source>
        <translation>所有文件</translation>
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
        <translation>音频输入</translation>
    </message>
    <message>
        <source>(entrée supprimée)</source>
        <translation>（输入已删除）</translation>
    </message>
    <message>
        <source>Aucune entrée configurée - voir Préférences &gt; Audio &gt; Entrées</source>
        <translation>未配置输入 - 请参阅 偏好设置 &gt; 音频 &gt; 输入</translation>
    </message>
    <message>
        <source>Entrées audio en direct (carte son, Dante, source NDI), utilisées par les cues In Audio.</source>
        <translation>实时音频输入（声卡、Dante、NDI 信号源），供 In Audio Cue 使用。</translation>
    </message>
    <message>
        <source>Nombre de canaux capturés (les N premiers du périphérique)</source>
        <translation>采集的通道数（设备的前 N 个通道）</translation>
    </message>
    <message>
        <source>(auto)</source>
        <translation>（自动）</translation>
    </message>
    <message>
        <source>(audio du flux NDI)</source>
        <translation>（NDI 流的音频）</translation>
    </message>
    <message>
        <source>Synchro A/V : négatif = retarder l&apos;image (source dont le son arrive après l&apos;image, ex. app NDI de téléphone), positif = retarder le son. Retarder l&apos;image consomme de la mémoire.</source>
        <translation>音视频同步：负值 = 延迟画面（声音晚于画面到达的信号源，例如手机 NDI 应用），正值 = 延迟声音。延迟画面会占用内存。</translation>
    </message>
    <message>
        <source>Actualiser les périphériques</source>
        <translation>刷新设备</translation>
    </message>
    <message>
        <source>Noir en dehors de la zone projetée (masque le bureau)</source>
        <translation>投影区域以外为黑色（遮住桌面）</translation>
    </message>
    <message>
        <source>Tester</source>
        <translation>测试</translation>
    </message>
    <message>
        <source>Lancer cette cue pour l&apos;essayer (ne déplace pas le playhead)</source>
        <translation>运行此 Cue 进行试播（不移动播放头）</translation>
    </message>
    <message>
        <source>Arrêter le test</source>
        <translation>停止测试</translation>
    </message>
    <message>
        <source>Aucun fichier de log n&apos;a été trouvé pour le moment.</source>
        <translation>暂时未找到日志文件。</translation>
    </message>
    <message>
        <source>Aucun log</source>
        <translation>无日志</translation>
    </message>
    <message>
        <source>Clients connectés et niveaux d&apos;accès</source>
        <translation>已连接的客户端及访问级别</translation>
    </message>
    <message>
        <source>Configurer les surfaces vidéo de l&apos;hôte</source>
        <translation>配置主机的视频投影面</translation>
    </message>
    <message>
        <source>Connexion refusée : l&apos;hôte utilise la version {host} de Torvaline, cette machine la version {client}. Les deux machines doivent utiliser exactement la même version pour rejoindre une session.</source>
        <translation>连接被拒绝：主机使用的是 Torvaline {host} 版本，本机使用的是 {client} 版本。两台机器必须使用完全相同的版本才能加入会话。</translation>
    </message>
    <message>
        <source>Contrôle</source>
        <translation>控制</translation>
    </message>
    <message>
        <source>Contrôle (GO/Stop)</source>
        <translation>控制（GO/Stop）</translation>
    </message>
    <message>
        <source>Coworking</source>
        <translation>协作</translation>
    </message>
    <message>
        <source>Coworking : nouvelle connexion</source>
        <translation>协作：新连接</translation>
    </message>
    <message>
        <source>Impossible de créer le fichier de diagnostic : </source>
        <translation>无法创建诊断文件：</translation>
    </message>
    <message>
        <source>Indisponible en mode client : les préférences locales ne s&apos;appliquent pas ici, utilisez &quot;Routing distant&quot; pour régler l&apos;hôte.</source>
        <translation>客户端模式下不可用：本地偏好设置在此不生效，请使用“远程路由”来设置主机。</translation>
    </message>
    <message>
        <source>Lecture seule</source>
        <translation>只读</translation>
    </message>
    <message>
        <source>Opacité :</source>
        <translation>不透明度：</translation>
    </message>
    <message>
        <source>Refuser</source>
        <translation>拒绝</translation>
    </message>
    <message>
        <source>« {name} » ({machine}) souhaite rejoindre la session.
Quel niveau d&apos;accès lui accorder ?</source>
        <translation>“{name}”（{machine}）请求加入会话。
授予其哪种访问级别？</translation>
    </message>
    <message>
        <source>Édition</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Édition complète</source>
        <translation>完全编辑</translation>
    </message>
    <message>
        <source>👥 Collaborateurs</source>
        <translation>👥 协作者</translation>
    </message>
    <message>
        <source>🖥 Routing distant</source>
        <translation>🖥 远程路由</translation>
    </message>
    <message>
        <source>Réessayer automatiquement après</source>
        <translation>自动重试间隔</translation>
    </message>
    <message>
        <source>Flux direct</source>
        <translation>直播流</translation>
    </message>
    <message>
        <source>Surface :</source>
        <translation>投影面：</translation>
    </message>
    <message>
        <source>Aucune URL de flux assignée - la cue ne peut pas être lancée</source>
        <translation>未指定流 URL - 无法运行此 Cue</translation>
    </message>
    <message>
        <source>Pan gauche</source>
        <translation>向左水平转动</translation>
    </message>
    <message>
        <source>Pan droite</source>
        <translation>向右水平转动</translation>
    </message>
    <message>
        <source>Tilt haut</source>
        <translation>向上俯仰</translation>
    </message>
    <message>
        <source>Tilt bas</source>
        <translation>向下俯仰</translation>
    </message>
    <message>
        <source>Arrêter le mouvement</source>
        <translation>停止移动</translation>
    </message>
    <message>
        <source>Zoom avant</source>
        <translation>拉近</translation>
    </message>
    <message>
        <source>Zoom arrière</source>
        <translation>拉远</translation>
    </message>
    <message>
        <source>Arrêter le zoom</source>
        <translation>停止变焦</translation>
    </message>
    <message>
        <source>Position home</source>
        <translation>归位（Home）</translation>
    </message>
    <message>
        <source>Rappeler un preset (n°1)</source>
        <translation>调用预置位（1 号）</translation>
    </message>
    <message>
        <source>Enregistrer un preset (n°1)</source>
        <translation>保存预置位（1 号）</translation>
    </message>
    <message>
        <source>Adresse caméra</source>
        <translation>摄像机地址</translation>
    </message>
    <message>
        <source>Vitesse tilt :</source>
        <translation>俯仰速度：</translation>
    </message>
    <message>
        <source>Preset n° :</source>
        <translation>预置位号：</translation>
    </message>
    <message>
        <source>Vitesse pan :</source>
        <translation>水平速度：</translation>
    </message>
    <message>
        <source>Caméra :</source>
        <translation>摄像机：</translation>
    </message>
    <message>
        <source>Vitesse zoom :</source>
        <translation>变焦速度：</translation>
    </message>
    <message>
        <source>Aucune caméra assignée - la cue ne peut pas être lancée</source>
        <translation>未指定摄像机 - 无法运行此 Cue</translation>
    </message>
    <message>
        <source>Caméras PTZ patchées en VISCA-over-IP. Une cue VISCA choisit l&apos;une d&apos;entre elles et une commande (pan/tilt/zoom, presets).</source>
        <translation>通过 VISCA-over-IP 接入 Patch 的 PTZ 摄像机。VISCA Cue 选择其中一台及一条命令（水平/俯仰/变焦、预置位）。</translation>
    </message>
    <message>
        <source>Exporte les réglages indépendants du matériel (thème, langue, patchs OSC, serveurs OSC/MCP, raccourcis clavier...) vers un fichier - pour sauvegarder ou migrer vers une autre machine. N&apos;inclut jamais les écrans, cartes son ou surfaces vidéo propres à cette installation.</source>
        <translation>将与硬件无关的设置（主题、语言、OSC Patch、OSC/MCP 服务器、键盘快捷键...）导出到文件，用于备份或迁移到另一台机器。绝不包含本机安装特有的屏幕、声卡或视频投影面。</translation>
    </message>
    <message>
        <source>Molette = zoom  |  point central (carré) = toute la surface  |  clic-glisser ou flèches (+Shift = 10px)  |  vert = déplacé  |  orange = sélectionné</source>
        <translation>滚轮 = 缩放  |  中心点（方块）= 整个投影面  |  点击拖动或方向键（+Shift = 10px）  |  绿色 = 已移动  |  橙色 = 已选中</translation>
    </message>
    <message>
        <source>Profil</source>
        <translation>配置文件</translation>
    </message>
    <message>
        <source>Chemin service</source>
        <translation>服务路径</translation>
    </message>
    <message>
        <source>Utilisateur</source>
        <translation>用户</translation>
    </message>
    <message>
        <source>Preset (jeton) :</source>
        <translation>预置位（令牌）：</translation>
    </message>
    <message>
        <source>Caméras PTZ patchées via le service ONVIF (SOAP/WS-Security). Une cue ONVIF choisit l&apos;une d&apos;entre elles et une commande.</source>
        <translation>通过 ONVIF 服务（SOAP/WS-Security）接入 Patch 的 PTZ 摄像机。ONVIF Cue 选择其中一台及一条命令。</translation>
    </message>
    <message>
        <source>Protocole</source>
        <translation>协议</translation>
    </message>
    <message>
        <source>Banque</source>
        <translation>库</translation>
    </message>
    <message>
        <source>Passcode</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>Groupe vide - ne contient aucune cue à lancer</source>
        <translation>空组 - 不含任何可运行的 Cue</translation>
    </message>
    <message>
        <source>Glisser  |  Double-clic pour réinitialiser</source>
        <translation>拖动  |  双击复位</translation>
    </message>
    <message>
        <source>optionnel</source>
        <translation>可选</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Interface source</source>
        <translation>源接口</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>目标</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>端口</translation>
    </message>
    <message>
        <source>Mot de passe</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>Défini, masqué</source>
        <translation>已设置，已隐藏</translation>
    </message>
    <message>
        <source>Aucun</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Saisir une nouvelle valeur pour remplacer celle de l&apos;hôte. Laissé vide, la valeur de l&apos;hôte est conservée. Elle ne s&apos;efface que sur la machine hôte.</source>
        <translation>输入新值以替换主机上的值。留空则保留主机的值。该值只能在主机上清除。</translation>
    </message>
    <message>
        <source>Statut</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Interroger</source>
        <translation>查询</translation>
    </message>
    <message>
        <source>Interrogation...</source>
        <translation>正在查询...</translation>
    </message>
    <message>
        <source>Fabricant</source>
        <translation>制造商</translation>
    </message>
    <message>
        <source>Modèle</source>
        <translation>型号</translation>
    </message>
    <message>
        <source>Classe PJLink</source>
        <translation>PJLink 等级</translation>
    </message>
    <message>
        <source>Alimentation</source>
        <translation>电源</translation>
    </message>
    <message>
        <source>Entrée active</source>
        <translation>当前输入</translation>
    </message>
    <message>
        <source>Shutter/mute</source>
        <translation>Shutter/静音</translation>
    </message>
    <message>
        <source>Lampe(s)</source>
        <translation>灯泡</translation>
    </message>
    <message>
        <source>Erreurs</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>aucune</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Dernière interrogation</source>
        <translation>上次查询</translation>
    </message>
    <message>
        <source>Aucune destination saisie pour cette ligne.</source>
        <translation>此行未填写目标。</translation>
    </message>
    <message>
        <source>Vidéoprojecteur injoignable :</source>
        <translation>无法连接投影机：</translation>
    </message>
    <message>
        <source>État du vidéoprojecteur</source>
        <translation>投影机状态</translation>
    </message>
    <message>
        <source>Vidéoprojecteurs PJLink patchés sur la machine hôte. Les modifications sont envoyées à l&apos;hôte et s&apos;appliquent pour tout le monde.</source>
        <translation>主机上接入 Patch 的 PJLink 投影机。修改将发送到主机，并对所有人生效。</translation>
    </message>
    <message>
        <source>Vidéoprojecteurs PJLink patchés. Une cue PJLink choisit l&apos;un d&apos;entre eux et une commande.</source>
        <translation>已接入 Patch 的 PJLink 投影机。PJLink Cue 选择其中一台及一条命令。</translation>
    </message>
    <message>
        <source>Listes de cues</source>
        <translation>Cue 列表</translation>
    </message>
    <message>
        <source>Renommer</source>
        <translation>重命名</translation>
    </message>
    <message>
        <source>Nouvelle cue list</source>
        <translation>新建 Cue 列表</translation>
    </message>
    <message>
        <source>Suppression impossible</source>
        <translation>无法删除</translation>
    </message>
    <message>
        <source>La cue list principale ne peut pas être supprimée.</source>
        <translation>主 Cue 列表不能删除。</translation>
    </message>
    <message>
        <source>Supprimer la cue list</source>
        <translation>删除 Cue 列表</translation>
    </message>
    <message>
        <source>Supprimer définitivement « {name} » ?</source>
        <translation>确定永久删除 &quot;{name}&quot; 吗？</translation>
    </message>
    <message>
        <source>(liste courante)</source>
        <translation>（当前列表）</translation>
    </message>
    <message>
        <source>(introuvable)</source>
        <translation>(未找到)</translation>
    </message>
    <message>
        <source>Cue list :</source>
        <translation>Cue 列表：</translation>
    </message>
    <message>
        <source>Sauvegarde des réglages</source>
        <translation>设置备份</translation>
    </message>
    <message>
        <source>Diagnostic</source>
        <translation>诊断</translation>
    </message>
    <message>
        <source>Mode diagnostic avancé</source>
        <translation>高级诊断模式</translation>
    </message>
    <message>
        <source>Sauvegarde automatique</source>
        <translation>自动保存</translation>
    </message>
    <message>
        <source>Enregistrer automatiquement le projet après une modification</source>
        <translation>修改后自动保存项目</translation>
    </message>
    <message>
        <source>Délai après la dernière modification :</source>
        <translation>最后一次修改后的延迟：</translation>
    </message>
    <message>
        <source>Sauvegarde automatique : {nom}</source>
        <translation>自动保存：{nom}</translation>
    </message>
    <message>
        <source>Sauvegarde automatique impossible : {erreur}</source>
        <translation>无法自动保存：{erreur}</translation>
    </message>
    <message>
        <source>Confidentialité</source>
        <translation>隐私</translation>
    </message>
    <message>
        <source>Envoyer des statistiques d&apos;utilisation anonymes</source>
        <translation>发送匿名使用统计</translation>
    </message>
    <message>
        <source>Une fois par jour au plus, sans aucun identifiant : la version, le système, la langue, l&apos;état de quelques réglages et les types de cues présents dans vos projets. Jamais de nom de projet ni de fichier. Cela nous aide à savoir ce qui sert vraiment.</source>
        <translation>每天最多一次，不含任何标识信息：版本、系统、语言、部分设置的状态，以及您项目中使用的 Cue 类型。绝不包含项目名或文件名。这有助于我们了解哪些功能真正有用。</translation>
    </message>
    <message>
        <source>En savoir plus</source>
        <translation>了解更多</translation>
    </message>
    <message>
        <source>Enregistre des informations techniques supplémentaires dans les logs (menu ? &gt; Aide &gt; Générer un fichier de diagnostic) en cas de problème réseau ou de coworking. Désactivé par défaut pour ne pas alourdir les logs inutilement - à activer seulement si le support vous le demande, avant de reproduire le problème.</source>
        <translation>在出现网络或协作问题时，将额外的技术信息记录到日志中（菜单 ? &gt; 帮助 &gt; 生成诊断文件）。默认关闭，以免日志无谓膨胀 - 仅在技术支持要求时开启，并在重现问题之前开启。</translation>
    </message>
    <message>
        <source>Exporter les réglages...</source>
        <translation>导出设置...</translation>
    </message>
    <message>
        <source>Importer les réglages...</source>
        <translation>导入设置...</translation>
    </message>
    <message>
        <source>Exporter les réglages indépendants du matériel (thème, langue, patchs OSC, serveurs OSC/MCP, raccourcis clavier...) vers un fichier - pour sauvegarder ou migrer vers une autre machine. N&apos;inclut jamais les écrans, cartes son ou surfaces vidéo propres à cette installation.</source>
        <translation>将与硬件无关的设置（主题、语言、OSC Patch、OSC/MCP 服务器、键盘快捷键...）导出到文件，用于备份或迁移到另一台机器。绝不包含本机安装特有的屏幕、声卡或视频投影面。</translation>
    </message>
    <message>
        <source>Exporter les réglages</source>
        <translation>导出设置</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Réglages exportés.</source>
        <translation>设置已导出。</translation>
    </message>
    <message>
        <source>Échec de l&apos;export : {error}</source>
        <translation>导出失败：{error}</translation>
    </message>
    <message>
        <source>Importer les réglages</source>
        <translation>导入设置</translation>
    </message>
    <message>
        <source>Ceci va remplacer les réglages actuels (hors matériel : écrans, cartes son, surfaces vidéo). Continuer ?</source>
        <translation>这将替换当前设置（硬件除外：屏幕、声卡、视频投影面）。是否继续？</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>Réglages importés. Ferme et rouvre les Préférences pour voir les changements.</source>
        <translation>设置已导入。请关闭并重新打开偏好设置以查看更改。</translation>
    </message>
    <message>
        <source>Échec de l&apos;import : {error}</source>
        <translation>导入失败：{error}</translation>
    </message>
    <message>
        <source>Un clic sur une cue cale aussi le playhead dessus</source>
        <translation>单击 Cue 时同时将播放头定位到该 Cue</translation>
    </message>
    <message>
        <source>Par défaut, cliquer sur une cue ouvre juste son édition dans l&apos;inspecteur - il faut Set Head ou un double-clic pour caler le playhead dessus. Active cette option pour que le simple clic fasse les deux à la fois.</source>
        <translation>默认情况下，单击 Cue 只会在检查器中打开其编辑 - 需要 Set Head 或双击才能将播放头定位到该 Cue。启用此选项后，单击即可同时完成两者。</translation>
    </message>
    <message>
        <source>Cue-list</source>
        <translation>Cue 列表</translation>
    </message>
    <message>
        <source>Grouper la sélection</source>
        <translation>将所选内容编组</translation>
    </message>
    <message>
        <source>Type de groupe :</source>
        <translation>编组类型：</translation>
    </message>
    <message>
        <source>Playlist (séquentiel)</source>
        <translation>播放列表（顺序）</translation>
    </message>
    <message>
        <source>Simultané (tout en même temps)</source>
        <translation>同时（全部一起）</translation>
    </message>
    <message>
        <source>Groupe</source>
        <translation>编组</translation>
    </message>
    <message>
        <source>Séquence - Mode scène (X1), aller au step</source>
        <translation>序列 - 场景模式（X1），跳到步</translation>
    </message>
    <message>
        <source>Séquence - Mode prépa (X2), aller au step</source>
        <translation>序列 - 预备模式（X2），跳到步</translation>
    </message>
    <message>
        <source>Submaster - Kill (n°)</source>
        <translation>Submaster - Kill（编号）</translation>
    </message>
    <message>
        <source>Submaster - Niveau (mode phase, 0.0–1.0)</source>
        <translation>Submaster - 电平（相位模式，0.0–1.0）</translation>
    </message>
    <message>
        <source>Submaster - Mode (1=Temps, 2=Flash, 3=Inhibit)</source>
        <translation>Submaster - 模式（1=时间，2=Flash，3=Inhibit）</translation>
    </message>
    <message>
        <source>Submaster - Solo prioritaire (0/1)</source>
        <translation>Submaster - 优先 Solo（0/1）</translation>
    </message>
    <message>
        <source>Pad - Chiffre (0–9)</source>
        <translation>Pad - 数字（0–9）</translation>
    </message>
    <message>
        <source>Pad - Point décimal</source>
        <translation>Pad - 小数点</translation>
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
        <translation>Pad - 加（+）</translation>
    </message>
    <message>
        <source>Pad - Moins (-)</source>
        <translation>Pad - 减（-）</translation>
    </message>
    <message>
        <source>Pad - Plus % </source>
        <translation>Pad - 加 % </translation>
    </message>
    <message>
        <source>Pad - Moins %</source>
        <translation>Pad - 减 %</translation>
    </message>
    <message>
        <source>Pad - ALL (tout sélectionner)</source>
        <translation>Pad - ALL（全选）</translation>
    </message>
    <message>
        <source>Pad - Clone (dupliquer la sélection)</source>
        <translation>Pad - Clone（复制所选）</translation>
    </message>
    <message>
        <source>Pad - Inv (inverser la sélection)</source>
        <translation>Pad - Inv（反选）</translation>
    </message>
    <message>
        <source>Pad - Saisie de texte</source>
        <translation>Pad - 文本输入</translation>
    </message>
    <message>
        <source>Pad - Update (raccourci Update)</source>
        <translation>Pad - Update（Update 快捷键）</translation>
    </message>
    <message>
        <source>Pad - Record (raccourci Record)</source>
        <translation>Pad - Record（Record 快捷键）</translation>
    </message>
    <message>
        <source>Pad - Sélectionner un submaster (n°)</source>
        <translation>Pad - 选择 Submaster（编号）</translation>
    </message>
    <message>
        <source>Pad - Charger une palette (n°)</source>
        <translation>Pad - 加载调色板（编号）</translation>
    </message>
    <message>
        <source>Pad - Mettre à jour la palette</source>
        <translation>Pad - 更新调色板</translation>
    </message>
    <message>
        <source>Pad - Enregistrer une palette</source>
        <translation>Pad - 保存调色板</translation>
    </message>
    <message>
        <source>Pad - Buffer annulaire suivant</source>
        <translation>Pad - 下一个环形缓冲区</translation>
    </message>
    <message>
        <source>Pad - Buffer annulaire précédent</source>
        <translation>Pad - 上一个环形缓冲区</translation>
    </message>
    <message>
        <source>Forçage - Freeze (état explicite 0/1)</source>
        <translation>强制 - Freeze（显式状态 0/1）</translation>
    </message>
    <message>
        <source>Forçage - Blackout (état explicite 0/1)</source>
        <translation>强制 - Blackout（显式状态 0/1）</translation>
    </message>
    <message>
        <source>Patch - Ouvrir la fenêtre patch</source>
        <translation>Patch - 打开 Patch 窗口</translation>
    </message>
    <message>
        <source>Patch - Demander un niveau (0–255)</source>
        <translation>Patch - 请求电平（0–255）</translation>
    </message>
    <message>
        <source>Patch - Afficher un niveau (n°)</source>
        <translation>Patch - 显示电平（编号）</translation>
    </message>
    <message>
        <source>Patch - Chiffre (0–9)</source>
        <translation>Patch - 数字（0–9）</translation>
    </message>
    <message>
        <source>Patch - Point décimal</source>
        <translation>Patch - 小数点</translation>
    </message>
    <message>
        <source>Patch - Chiffres saisis</source>
        <translation>Patch - 已输入数字</translation>
    </message>
    <message>
        <source>Patch - Effacer</source>
        <translation>Patch - 清除</translation>
    </message>
    <message>
        <source>Patch - Plage (THRU)</source>
        <translation>Patch - 范围（THRU）</translation>
    </message>
    <message>
        <source>Patch - Suivant</source>
        <translation>Patch - 下一个</translation>
    </message>
    <message>
        <source>Patch - Précédent</source>
        <translation>Patch - 上一个</translation>
    </message>
    <message>
        <source>Patch - Afficher un canal (n°)</source>
        <translation>Patch - 显示通道（编号）</translation>
    </message>
    <message>
        <source>Patch - Afficher un dimmer patché (n°)</source>
        <translation>Patch - 显示已 Patch 的调光器（编号）</translation>
    </message>
    <message>
        <source>Patch - Basculer dimmer/canal (0/1)</source>
        <translation>Patch - 切换调光器/通道（0/1）</translation>
    </message>
    <message>
        <source>Patch - Ajouter un patch</source>
        <translation>Patch - 添加 Patch</translation>
    </message>
    <message>
        <source>Patch - Supprimer un patch</source>
        <translation>Patch - 删除 Patch</translation>
    </message>
    <message>
        <source>Patch - Tester un canal (0/1)</source>
        <translation>Patch - 测试通道（0/1）</translation>
    </message>
    <message>
        <source>Patch - Tester un dimmer (0/1)</source>
        <translation>Patch - 测试调光器（0/1）</translation>
    </message>
    <message>
        <source>Device - Paramètre 8 bits (générique)</source>
        <translation>Device - 8 位参数（通用）</translation>
    </message>
    <message>
        <source>Device - Paramètre 16 bits (générique)</source>
        <translation>Device - 16 位参数（通用）</translation>
    </message>
    <message>
        <source>Device - Pan/Tilt (XY, 0.0–1.0 chacun)</source>
        <translation>Device - Pan/Tilt（XY，各 0.0–1.0）</translation>
    </message>
    <message>
        <source>N° submaster (à tuer)</source>
        <translation>Submaster 编号（要 Kill 的）</translation>
    </message>
    <message>
        <source>Mode (1–2–3)</source>
        <translation>模式（1–2–3）</translation>
    </message>
    <message>
        <source>Solo (0/1)</source>
        <translation>Solo（0/1）</translation>
    </message>
    <message>
        <source>Chiffre (0–9)</source>
        <translation>数字（0–9）</translation>
    </message>
    <message>
        <source>Texte</source>
        <translation>文本</translation>
    </message>
    <message>
        <source>N° de palette</source>
        <translation>调色板编号</translation>
    </message>
    <message>
        <source>État (0/1)</source>
        <translation>状态（0/1）</translation>
    </message>
    <message>
        <source>N°</source>
        <translation>编号</translation>
    </message>
    <message>
        <source>Valeur</source>
        <translation>值</translation>
    </message>
    <message>
        <source>N° canal</source>
        <translation>通道号</translation>
    </message>
    <message>
        <source>N° dimmer</source>
        <translation>调光器号</translation>
    </message>
    <message>
        <source>Mode (0/1)</source>
        <translation>模式（0/1）</translation>
    </message>
    <message>
        <source>N° device</source>
        <translation>Device 编号</translation>
    </message>
    <message>
        <source>Chemin paramètre (ex: COLOUR/RED)</source>
        <translation>参数路径（例如：COLOUR/RED）</translation>
    </message>
    <message>
        <source>Valeur (0–255)</source>
        <translation>值（0–255）</translation>
    </message>
    <message>
        <source>Valeur (0–65535)</source>
        <translation>值（0–65535）</translation>
    </message>
    <message>
        <source>Pan (0.0–1.0)</source>
        <translation>Pan（0.0–1.0）</translation>
    </message>
    <message>
        <source>Tilt (0.0–1.0)</source>
        <translation>Tilt（0.0–1.0）</translation>
    </message>
    <message>
        <source>Point sélectionné :</source>
        <translation>选中的点：</translation>
    </message>
    <message>
        <source>✓ Jeton copié dans le presse-papiers</source>
        <translation>✓ 令牌已复制到剪贴板</translation>
    </message>
    <message>
        <source>⚠ Ce protocole n&apos;a ni mot de passe ni chiffrement : toute machine pouvant atteindre ce port peut envoyer des commandes. Désactivez le serveur quand vous ne l&apos;utilisez pas.</source>
        <translation>⚠ 此协议既无密码也无加密：任何能访问此端口的机器都可以发送命令。不使用时请关闭服务器。</translation>
    </message>
    <message>
        <source>⚠ « Toutes les interfaces » : accessible depuis tout le réseau, pas seulement cette machine. À réserver à un réseau de confiance.</source>
        <translation>⚠ “所有接口”：整个网络都可以访问，而不仅仅是本机。仅限在可信网络中使用。</translation>
    </message>
    <message>
        <source>⚠ Ce jeton transite en clair sur le réseau (pas de chiffrement). Désactivez le serveur quand vous ne l&apos;utilisez pas.</source>
        <translation>⚠ 此令牌在网络上以明文传输（无加密）。不使用时请关闭服务器。</translation>
    </message>
    <message>
        <source>Réveil des lucioles...</source>
        <translation>唤醒萤火虫...</translation>
    </message>
    <message>
        <source>Dépoussiérage du gaffer...</source>
        <translation>给胶带掸掸灰...</translation>
    </message>
    <message>
        <source>Négociation avec le projecteur récalcitrant...</source>
        <translation>正在和倔强的投影机谈判...</translation>
    </message>
    <message>
        <source>Recherche de la télécommande perdue...</source>
        <translation>正在寻找丢失的遥控器...</translation>
    </message>
    <message>
        <source>Câblage anti-spaghetti...</source>
        <translation>正在理顺意大利面般的线缆...</translation>
    </message>
    <message>
        <source>Réassurance du stagiaire...</source>
        <translation>正在安抚实习生...</translation>
    </message>
    <message>
        <source>Comptage des scotchs au sol...</source>
        <translation>正在清点地板上的地标胶...</translation>
    </message>
    <message>
        <source>Vérification qu&apos;il reste du café...</source>
        <translation>确认咖啡还有剩...</translation>
    </message>
    <message>
        <source>Chasse aux boucles Larsen...</source>
        <translation>正在追捕啸叫...</translation>
    </message>
    <message>
        <source>Polissage de la boule à facettes...</source>
        <translation>正在擦亮镜面球...</translation>
    </message>
    <message>
        <source>Négociation avec la prise multiple...</source>
        <translation>正在和插线板谈判...</translation>
    </message>
    <message>
        <source>Recomptage des mousquetons...</source>
        <translation>重新清点安全扣...</translation>
    </message>
    <message>
        <source>Réveil du groupe électrogène...</source>
        <translation>正在唤醒发电机...</translation>
    </message>
    <message>
        <source>Débogage du brouillard artificiel...</source>
        <translation>正在调试烟雾机...</translation>
    </message>
    <message>
        <source>Repérage du bouton GO...</source>
        <translation>正在寻找 GO 键...</translation>
    </message>
    <message>
        <source>Motivation des enceintes...</source>
        <translation>正在给音箱打气...</translation>
    </message>
    <message>
        <source>Étirage avant le noir salle...</source>
        <translation>暗场前先拉伸一下...</translation>
    </message>
    <message>
        <source>Vérification des piles de la télécommande...</source>
        <translation>正在检查遥控器电池...</translation>
    </message>
    <message>
        <source>Test du fameux bouton qui grésille...</source>
        <translation>正在测试那个有名的滋滋响的按钮...</translation>
    </message>
    <message>
        <source>Réconciliation avec le patch DMX...</source>
        <translation>正在与 DMX Patch 和解...</translation>
    </message>
    <message>
        <source>Prière pour que le Wi-Fi tienne...</source>
        <translation>祈祷 Wi-Fi 能撑住...</translation>
    </message>
    <message>
        <source>Chasse aux gremlins dans la régie...</source>
        <translation>正在驱赶控制室里的小怪物...</translation>
    </message>
    <message>
        <source>Calibrage du café du régisseur...</source>
        <translation>正在校准舞台监督的咖啡...</translation>
    </message>
    <message>
        <source>Repassage du plan de feu...</source>
        <translation>正在熨平灯位图...</translation>
    </message>
    <message>
        <source>Réveil en douceur du vidéoprojecteur...</source>
        <translation>正在温柔地唤醒投影机...</translation>
    </message>
    <message>
        <source>Vérification qu&apos;on n&apos;a pas inversé Gauche/Droite...</source>
        <translation>确认没有把左右接反...</translation>
    </message>
    <message>
        <source>Recherche du bon adaptateur HDMI...</source>
        <translation>正在寻找合适的 HDMI 转接头...</translation>
    </message>
    <message>
        <source>Synchronisation avec la lune...</source>
        <translation>正在与月亮同步...</translation>
    </message>
    <message>
        <source>Écoute du silence avant le show...</source>
        <translation>聆听开演前的寂静...</translation>
    </message>
    <message>
        <source>Dernier tour de blackout...</source>
        <translation>最后一轮 Blackout...</translation>
    </message>
    <message>
        <source>Envoi d&apos;ondes positives au serveur...</source>
        <translation>正在给服务器传递正能量...</translation>
    </message>
    <message>
        <source>Débriefing avec les machinistes...</source>
        <translation>正在和装台师傅复盘...</translation>
    </message>
    <message>
        <source>Question existentielle : GO ou pas GO...</source>
        <translation>终极问题：GO 还是不 GO...</translation>
    </message>
    <message>
        <source>Réglage fin du bouton panique...</source>
        <translation>正在微调紧急按钮...</translation>
    </message>
    <message>
        <source>Vérification que personne n&apos;a débranché...</source>
        <translation>确认没人拔掉插头...</translation>
    </message>
    <message>
        <source>Rituel porte-bonheur avant le lever de rideau...</source>
        <translation>开幕前的幸运仪式...</translation>
    </message>
    <message>
        <source>Chargement du café de secours...</source>
        <translation>正在加载备用咖啡...</translation>
    </message>
    <message>
        <source>OSC actif - {host}:{port}</source>
        <translation>OSC 已启用 - {host}:{port}</translation>
    </message>
    <message>
        <source>OSC désactivé</source>
        <translation>OSC 已停用</translation>
    </message>
    <message>
        <source>MCP actif - {host}:{port}</source>
        <translation>MCP 已启用 - {host}:{port}</translation>
    </message>
    <message>
        <source>MCP désactivé</source>
        <translation>MCP 已停用</translation>
    </message>
    <message>
        <source>✓ Jeton régénéré - l&apos;ancien jeton n&apos;est plus valide</source>
        <translation>✓ 令牌已重新生成 - 旧令牌已失效</translation>
    </message>
    <message>
        <source>Double-cliquer sur un enfant dans la cue list pour l&apos;éditer.</source>
        <translation>在 Cue 列表中双击子项进行编辑。</translation>
    </message>
    <message>
        <source>Aperçu :</source>
        <translation>预览：</translation>
    </message>
    <message>
        <source>valeurs séparées par des espaces</source>
        <translation>以空格分隔的值</translation>
    </message>
    <message>
        <source>Stopper la cue quand terminé</source>
        <translation>结束后停止 Cue</translation>
    </message>
    <message>
        <source>Cue cible :</source>
        <translation>目标 Cue：</translation>
    </message>
    <message>
        <source>Durée :</source>
        <translation>时长：</translation>
    </message>
    <message>
        <source>Échelle X/Y :</source>
        <translation>X/Y 缩放：</translation>
    </message>
    <message>
        <source>Coworking : versions différentes, connexion refusée</source>
        <translation>协作：版本不同，连接被拒绝</translation>
    </message>
    <message>
        <source>Coworking : connexion refusée par l&apos;hôte</source>
        <translation>协作：连接被主机拒绝</translation>
    </message>
    <message>
        <source>Copier master + 10 canaux → disponible dans le Mixer Routing des cues</source>
        <translation>复制 Master + 10 个通道 → 可在 Cue 的混音路由中使用</translation>
    </message>
    <message>
        <source>Résolution:</source>
        <translation>分辨率：</translation>
    </message>
    <message>
        <source>Bézier</source>
        <translation>贝塞尔</translation>
    </message>
    <message>
        <source>0.0 = pas de blend  |  1.0 = blend complet sur ce bord</source>
        <translation>0.0 = 无融合  |  1.0 = 此边完全融合</translation>
    </message>
    <message>
        <source>Empêche le déclenchement accidentel de deux GO consécutifs trop rapprochés.
Si GO est déclenché avant la fin du délai, il est ignoré.</source>
        <translation>防止两次 GO 间隔过近而意外触发。
如果在延迟结束前按下 GO，该操作将被忽略。</translation>
    </message>
    <message>
        <source>En mode fondu : le volume descend à -∞ dB et l&apos;opacité à 0
sur la durée configurée, puis tout s&apos;arrête.</source>
        <translation>淡出模式：音量在设定时长内降至 -∞ dB、不透明度降至 0，
然后全部停止。</translation>
    </message>
    <message>
        <source>Chaque sortie nommée correspond à une interface physique.
Les patch channels lui seront assignés dans l&apos;onglet Patch.</source>
        <translation>每个命名输出对应一个物理接口。
Patch 通道将在 Patch 选项卡中分配给它。</translation>
    </message>
    <message>
        <source>(Sortie par défaut du système)</source>
        <translation>（系统默认输出）</translation>
    </message>
    <message>
        <source>Cocher pour router un canal patch vers une sortie audio.</source>
        <translation>勾选以将 Patch 通道路由到音频输出。</translation>
    </message>
    <message>
        <source>Nommez chaque sortie physique.
Les surfaces y feront référence par ce nom.</source>
        <translation>为每个物理输出命名。
界面将通过此名称引用它。</translation>
    </message>
    <message>
        <source>Écran 0</source>
        <translation>屏幕 0</translation>
    </message>
    <message>
        <source>Écran {n} (non connecté)</source>
        <translation>屏幕 {n}（未连接）</translation>
    </message>
    <message>
        <source>Interface {n} (indisponible)</source>
        <translation>接口 {n}（不可用）</translation>
    </message>
    <message>
        <source>Tester le patch sélectionné</source>
        <translation>测试所选 Patch</translation>
    </message>
    <message>
        <source>Serveur OSC entrant (contrôle distant)</source>
        <translation>OSC 输入服务器（远程控制）</translation>
    </message>
    <message>
        <source>Adresses reçues :
  /tvx/go  /tvx/stop  /tvx/pause  /tvx/resume
  /tvx/next  /tvx/prev
  /tvx/cue/go [num]  /tvx/cue/stop [num]</source>
        <translation>接收的地址：
  /tvx/go  /tvx/stop  /tvx/pause  /tvx/resume
  /tvx/next  /tvx/prev
  /tvx/cue/go [num]  /tvx/cue/stop [num]</translation>
    </message>
    <message>
        <source>Ports MIDI de sortie - pour les cues MIDI (4 max)</source>
        <translation>MIDI 输出端口 - 用于 MIDI Cue（最多 4 个）</translation>
    </message>
    <message>
        <source>(désactivé)</source>
        <translation>（已停用）</translation>
    </message>
    <message>
        <source>Actualiser les ports de sortie</source>
        <translation>刷新输出端口</translation>
    </message>
    <message>
        <source>Ports MIDI d&apos;entrée - contrôle du logiciel (4 max)</source>
        <translation>MIDI 输入端口 - 控制软件（最多 4 个）</translation>
    </message>
    <message>
        <source>Actualiser les ports d&apos;entrée</source>
        <translation>刷新输入端口</translation>
    </message>
    <message>
        <source>Ces ports reçoivent les commandes MIDI (raccourcis MIDI, console de sortie).
Ouverts automatiquement au démarrage.</source>
        <translation>这些端口接收 MIDI 命令（MIDI 快捷键、输出调音台）。
启动时自动打开。</translation>
    </message>
    <message>
        <source>Cliquer &apos;MIDI Learn&apos; puis envoyer un message CC ou Note depuis votre contrôleur.</source>
        <translation>点击“MIDI Learn”，然后从控制器发送 CC 或 Note 消息。</translation>
    </message>
    <message>
        <source>1 = actif, 0 = coupé</source>
        <translation>1 = 开启，0 = 关闭</translation>
    </message>
    <message>
        <source>1 = actif, 0 = mute</source>
        <translation>1 = 开启，0 = 静音</translation>
    </message>
    <message>
        <source>1 = activer, 0 = off</source>
        <translation>1 = 启用，0 = 关闭</translation>
    </message>
    <message>
        <source>1 = appui, 0 = relâche</source>
        <translation>1 = 按下，0 = 松开</translation>
    </message>
    <message>
        <source>1 = blackout, 0 = restaurer</source>
        <translation>1 = Blackout，0 = 恢复</translation>
    </message>
    <message>
        <source>1 = bypassée, 0 = active</source>
        <translation>1 = 旁通，0 = 启用</translation>
    </message>
    <message>
        <source>1 = flash, 0 = off</source>
        <translation>1 = Flash，0 = 关闭</translation>
    </message>
    <message>
        <source>1 = mute actif, 0 = off</source>
        <translation>1 = 静音开启，0 = 关闭</translation>
    </message>
    <message>
        <source>1 = visible, 0 = masquée</source>
        <translation>1 = 可见，0 = 隐藏</translation>
    </message>
    <message>
        <source>Activer/désactiver un groupe de mute</source>
        <translation>开启/关闭静音编组</translation>
    </message>
    <message>
        <source>Afficher/masquer une source</source>
        <translation>显示/隐藏信号源</translation>
    </message>
    <message>
        <source>Aller à une cue d&apos;un playback</source>
        <translation>跳到某个 Playback 的 Cue</translation>
    </message>
    <message>
        <source>Arrêter cue</source>
        <translation>停止 Cue</translation>
    </message>
    <message>
        <source>Arrêter l&apos;enregistrement</source>
        <translation>停止录制</translation>
    </message>
    <message>
        <source>Arrêter le média de la layer sélectionnée</source>
        <translation>停止所选图层的媒体</translation>
    </message>
    <message>
        <source>Arrêter le stream</source>
        <translation>停止推流</translation>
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
        <translation>总 Blackout（DBO）</translation>
    </message>
    <message>
        <source>Bouton d&apos;executor (appui)</source>
        <translation>Executor 按钮（按下）</translation>
    </message>
    <message>
        <source>Bouton d&apos;executor (relâche)</source>
        <translation>Executor 按钮（松开）</translation>
    </message>
    <message>
        <source>Bus (2 chiffres : 01-16)</source>
        <translation>总线（2 位数：01-16）</translation>
    </message>
    <message>
        <source>Bus Mix (1-6)</source>
        <translation>Mix 总线（1-6）</translation>
    </message>
    <message>
        <source>Bypasser/rétablir une layer</source>
        <translation>旁通/恢复图层</translation>
    </message>
    <message>
        <source>Canal</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Canal (2 chiffres : 01-32)</source>
        <translation>通道（2 位数：01-32）</translation>
    </message>
    <message>
        <source>Canal d&apos;entrée (1-16)</source>
        <translation>输入通道（1-16）</translation>
    </message>
    <message>
        <source>Case</source>
        <translation>格子</translation>
    </message>
    <message>
        <source>Changer de scène (par index)</source>
        <translation>切换场景（按索引）</translation>
    </message>
    <message>
        <source>Changer de scène (par nom)</source>
        <translation>切换场景（按名称）</translation>
    </message>
    <message>
        <source>Charger une cue (sans démarrer)</source>
        <translation>加载 Cue（不启动）</translation>
    </message>
    <message>
        <source>Circuit - Niveau (0–255)</source>
        <translation>回路 - 电平（0–255）</translation>
    </message>
    <message>
        <source>Clip</source>
        <translation>片段</translation>
    </message>
    <message>
        <source>Colonne</source>
        <translation>列</translation>
    </message>
    <message>
        <source>Colonne précédente</source>
        <translation>上一列</translation>
    </message>
    <message>
        <source>Colonne suivante</source>
        <translation>下一列</translation>
    </message>
    <message>
        <source>Commande MA (ex : Go+ Executor 201)</source>
        <translation>MA 命令（例如：Go+ Executor 201）</translation>
    </message>
    <message>
        <source>Couper/rétablir le son d&apos;une source</source>
        <translation>静音/恢复信号源的声音</translation>
    </message>
    <message>
        <source>Couper/rétablir un bus Mix</source>
        <translation>静音/恢复 Mix 总线</translation>
    </message>
    <message>
        <source>Couper/rétablir un canal d&apos;entrée</source>
        <translation>静音/恢复输入通道</translation>
    </message>
    <message>
        <source>Cue précédente</source>
        <translation>上一个 Cue</translation>
    </message>
    <message>
        <source>Cue suivante</source>
        <translation>下一个 Cue</translation>
    </message>
    <message>
        <source>DCA (1-8)</source>
        <translation>DCA (1-8)</translation>
    </message>
    <message>
        <source>DCA on/off</source>
        <translation>DCA 开/关</translation>
    </message>
    <message>
        <source>Delta (-255–+255)</source>
        <translation>增量（-255–+255）</translation>
    </message>
    <message>
        <source>Durée (ms)</source>
        <translation>时长（ms）</translation>
    </message>
    <message>
        <source>Déclencher un clip</source>
        <translation>触发片段</translation>
    </message>
    <message>
        <source>Déclencher une colonne</source>
        <translation>触发列</translation>
    </message>
    <message>
        <source>Démarrer cue</source>
        <translation>启动 Cue</translation>
    </message>
    <message>
        <source>Démarrer l&apos;enregistrement</source>
        <translation>开始录制</translation>
    </message>
    <message>
        <source>Démarrer le stream</source>
        <translation>开始推流</translation>
    </message>
    <message>
        <source>Démuter un canal</source>
        <translation>取消通道静音</translation>
    </message>
    <message>
        <source>Execute (grille 1-10)</source>
        <translation>Execute（网格 1-10）</translation>
    </message>
    <message>
        <source>Executor (1-10)</source>
        <translation>Executor（1-10）</translation>
    </message>
    <message>
        <source>Executor (ex : 101)</source>
        <translation>Executor（例如：101）</translation>
    </message>
    <message>
        <source>Executor (ex : 201)</source>
        <translation>Executor（例如：201）</translation>
    </message>
    <message>
        <source>Fader (1-30)</source>
        <translation>推子（1-30）</translation>
    </message>
    <message>
        <source>Fader Main stéréo</source>
        <translation>主立体声推子</translation>
    </message>
    <message>
        <source>Fader d&apos;executor</source>
        <translation>Executor 推子</translation>
    </message>
    <message>
        <source>Fader d&apos;un DCA</source>
        <translation>DCA 推子</translation>
    </message>
    <message>
        <source>Fader d&apos;un bus de mix</source>
        <translation>Mix 总线推子</translation>
    </message>
    <message>
        <source>Fader d&apos;un canal</source>
        <translation>通道推子</translation>
    </message>
    <message>
        <source>Flash (pleine intensité) d&apos;un canal</source>
        <translation>通道 Flash（满强度）</translation>
    </message>
    <message>
        <source>Flash d&apos;un fader playback</source>
        <translation>Playback 推子 Flash</translation>
    </message>
    <message>
        <source>Flash d&apos;un playback</source>
        <translation>Playback Flash</translation>
    </message>
    <message>
        <source>GO</source>
        <translation>GO</translation>
    </message>
    <message>
        <source>GO (cue suivante)</source>
        <translation>GO（下一个 Cue）</translation>
    </message>
    <message>
        <source>GO sur cue numérotée</source>
        <translation>GO 指定编号的 Cue</translation>
    </message>
    <message>
        <source>GO sur un cuelist</source>
        <translation>GO 某个 Cue 列表</translation>
    </message>
    <message>
        <source>GO sur un executor</source>
        <translation>GO 某个 Executor</translation>
    </message>
    <message>
        <source>GO sur un fader playback</source>
        <translation>GO 某个 Playback 推子</translation>
    </message>
    <message>
        <source>GO sur un playback</source>
        <translation>GO 某个 Playback</translation>
    </message>
    <message>
        <source>GO sur une cue précise (cuelist.cue)</source>
        <translation>GO 指定 Cue（cuelist.cue）</translation>
    </message>
    <message>
        <source>Grand Master</source>
        <translation>Grand Master</translation>
    </message>
    <message>
        <source>Grand Master (0.0–1.0)</source>
        <translation>Grand Master（0.0–1.0）</translation>
    </message>
    <message>
        <source>Grand Master - Relatif (-255–+255)</source>
        <translation>Grand Master - 相对（-255–+255）</translation>
    </message>
    <message>
        <source>Grille (1-10)</source>
        <translation>网格（1-10）</translation>
    </message>
    <message>
        <source>Groupe de mute (1-6)</source>
        <translation>静音编组（1-6）</translation>
    </message>
    <message>
        <source>Halt sur un cuelist</source>
        <translation>Halt 某个 Cue 列表</translation>
    </message>
    <message>
        <source>ID de cue</source>
        <translation>Cue ID</translation>
    </message>
    <message>
        <source>Index de colonne</source>
        <translation>列索引</translation>
    </message>
    <message>
        <source>Index de la scène (1 = première)</source>
        <translation>场景索引（1 = 第一个）</translation>
    </message>
    <message>
        <source>Index de layer</source>
        <translation>图层索引</translation>
    </message>
    <message>
        <source>Index de step</source>
        <translation>步索引</translation>
    </message>
    <message>
        <source>Intensité (0–1)</source>
        <translation>强度（0–1）</translation>
    </message>
    <message>
        <source>Intensité canal</source>
        <translation>通道强度</translation>
    </message>
    <message>
        <source>Intensité de groupe</source>
        <translation>编组强度</translation>
    </message>
    <message>
        <source>Lancer macro</source>
        <translation>运行宏</translation>
    </message>
    <message>
        <source>Lancer scène</source>
        <translation>启动场景</translation>
    </message>
    <message>
        <source>Lancer un preset</source>
        <translation>启动预置</translation>
    </message>
    <message>
        <source>Lancer une colonne (par index)</source>
        <translation>启动列（按索引）</translation>
    </message>
    <message>
        <source>Lancer une cue</source>
        <translation>启动 Cue</translation>
    </message>
    <message>
        <source>Lancer/arrêter une colonne (par index)</source>
        <translation>启动/停止列（按索引）</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>图层</translation>
    </message>
    <message>
        <source>Lecture média</source>
        <translation>媒体播放</translation>
    </message>
    <message>
        <source>Ligne de commande (tout faire)</source>
        <translation>命令行（万能）</translation>
    </message>
    <message>
        <source>Liste de cues</source>
        <translation>Cue 列表</translation>
    </message>
    <message>
        <source>Macro - Arrêter (n° ou -1 pour toutes)</source>
        <translation>宏 - 停止（编号，-1 表示全部）</translation>
    </message>
    <message>
        <source>Macro - Exécuter</source>
        <translation>宏 - 执行</translation>
    </message>
    <message>
        <source>Mettre en pause le média de la layer sélectionnée</source>
        <translation>暂停所选图层的媒体</translation>
    </message>
    <message>
        <source>Mute group (1-6)</source>
        <translation>静音编组（1-6）</translation>
    </message>
    <message>
        <source>Mute group on/off</source>
        <translation>静音编组开/关</translation>
    </message>
    <message>
        <source>Muter un canal</source>
        <translation>静音通道</translation>
    </message>
    <message>
        <source>Muter/démuter un bus de mix</source>
        <translation>静音/取消静音 Mix 总线</translation>
    </message>
    <message>
        <source>Niveau (0-100)</source>
        <translation>电平（0-100）</translation>
    </message>
    <message>
        <source>Niveau (0-1000)</source>
        <translation>电平（0-1000）</translation>
    </message>
    <message>
        <source>Niveau (0-255)</source>
        <translation>电平（0-255）</translation>
    </message>
    <message>
        <source>Niveau (0.0-1.0)</source>
        <translation>电平（0.0-1.0）</translation>
    </message>
    <message>
        <source>Niveau (0.0–1.0)</source>
        <translation>电平（0.0–1.0）</translation>
    </message>
    <message>
        <source>Niveau (0–100)</source>
        <translation>电平（0–100）</translation>
    </message>
    <message>
        <source>Niveau (0–255)</source>
        <translation>电平（0–255）</translation>
    </message>
    <message>
        <source>Niveau (dB : -90 à +10)</source>
        <translation>电平（dB：-90 至 +10）</translation>
    </message>
    <message>
        <source>Niveau (dB×100, -32768 = -∞, 1000 = +10dB)</source>
        <translation>电平（dB×100，-32768 = -∞，1000 = +10dB）</translation>
    </message>
    <message>
        <source>Niveau d&apos;un executor</source>
        <translation>Executor 电平</translation>
    </message>
    <message>
        <source>Niveau d&apos;un fader playback</source>
        <translation>Playback 推子电平</translation>
    </message>
    <message>
        <source>Niveau d&apos;un playback</source>
        <translation>Playback 电平</translation>
    </message>
    <message>
        <source>Niveau de cue</source>
        <translation>Cue 电平</translation>
    </message>
    <message>
        <source>Niveau du Grand Master</source>
        <translation>Grand Master 电平</translation>
    </message>
    <message>
        <source>Niveau du fader d&apos;un bus Mix (aux/monitor)</source>
        <translation>Mix 总线推子电平（aux/monitor）</translation>
    </message>
    <message>
        <source>Niveau du fader d&apos;un canal d&apos;entrée</source>
        <translation>输入通道推子电平</translation>
    </message>
    <message>
        <source>Niveau master</source>
        <translation>Master 电平</translation>
    </message>
    <message>
        <source>Niveau submaster</source>
        <translation>Submaster 电平</translation>
    </message>
    <message>
        <source>Nom de la scène</source>
        <translation>场景名称</translation>
    </message>
    <message>
        <source>Nom de la source</source>
        <translation>信号源名称</translation>
    </message>
    <message>
        <source>Nom de la source média</source>
        <translation>媒体源名称</translation>
    </message>
    <message>
        <source>Numéro de cue</source>
        <translation>Cue 编号</translation>
    </message>
    <message>
        <source>Position du playhead</source>
        <translation>播放头位置</translation>
    </message>
    <message>
        <source>Pre-wait (attente avant lancement)</source>
        <translation>前置等待（启动前等待）</translation>
    </message>
    <message>
        <source>Post-wait (attente après fin)</source>
        <translation>后置等待（结束后等待）</translation>
    </message>
    <message>
        <source>Auto-follow (enchaîne à la fin de la cue)</source>
        <translation>自动跟随（Cue 结束时接续）</translation>
    </message>
    <message>
        <source>Auto-continue (enchaîne au lancement de la cue)</source>
        <translation>自动继续（Cue 启动时接续）</translation>
    </message>
    <message>
        <source>Numéro de cuelist</source>
        <translation>Cue 列表编号</translation>
    </message>
    <message>
        <source>Numéro de groupe</source>
        <translation>编组编号</translation>
    </message>
    <message>
        <source>Numéro de macro</source>
        <translation>宏编号</translation>
    </message>
    <message>
        <source>Numéro de preset</source>
        <translation>预置编号</translation>
    </message>
    <message>
        <source>Numéro de scène</source>
        <translation>场景编号</translation>
    </message>
    <message>
        <source>Numéro de scène (0-99)</source>
        <translation>场景编号（0-99）</translation>
    </message>
    <message>
        <source>Numéro submaster</source>
        <translation>Submaster 编号</translation>
    </message>
    <message>
        <source>N° book (1–63)</source>
        <translation>Book 编号（1–63）</translation>
    </message>
    <message>
        <source>N° circuit (1–512)</source>
        <translation>回路编号（1–512）</translation>
    </message>
    <message>
        <source>N° de cue</source>
        <translation>Cue 编号</translation>
    </message>
    <message>
        <source>N° de cue (0-99)</source>
        <translation>Cue 编号（0-99）</translation>
    </message>
    <message>
        <source>N° de macro</source>
        <translation>宏编号</translation>
    </message>
    <message>
        <source>N° de macro (-1 = toutes)</source>
        <translation>宏编号（-1 = 全部）</translation>
    </message>
    <message>
        <source>N° de scène (0-99)</source>
        <translation>场景编号（0-99）</translation>
    </message>
    <message>
        <source>N° de snippet (0-99)</source>
        <translation>Snippet 编号（0-99）</translation>
    </message>
    <message>
        <source>N° submaster</source>
        <translation>Submaster 编号</translation>
    </message>
    <message>
        <source>Opacité (0.0-1.0)</source>
        <translation>不透明度（0.0-1.0）</translation>
    </message>
    <message>
        <source>Opacité d&apos;une layer</source>
        <translation>图层不透明度</translation>
    </message>
    <message>
        <source>Opacité de la layer sélectionnée</source>
        <translation>所选图层的不透明度</translation>
    </message>
    <message>
        <source>Pad - Basculer vers registre PRÉPA (X2)</source>
        <translation>Pad - 切换到预备寄存器 PRÉPA（X2）</translation>
    </message>
    <message>
        <source>Pad - Basculer vers registre SCENE (X1)</source>
        <translation>Pad - 切换到场景寄存器 SCENE（X1）</translation>
    </message>
    <message>
        <source>Pad - Blackout (bascule)</source>
        <translation>Pad - Blackout（切换）</translation>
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
        <translation>Pad - Freeze（切换）</translation>
    </message>
    <message>
        <source>Pad - Full (niveau plein)</source>
        <translation>Pad - Full（满电平）</translation>
    </message>
    <message>
        <source>Pad - GO (séquence courante)</source>
        <translation>Pad - GO（当前序列）</translation>
    </message>
    <message>
        <source>Pad - Highlight (bascule)</source>
        <translation>Pad - Highlight（切换）</translation>
    </message>
    <message>
        <source>Pad - Niveau en % (0–100)</source>
        <translation>Pad - 电平百分比（0–100）</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>页</translation>
    </message>
    <message>
        <source>Pan (0.0=G, 0.5=C, 1.0=D)</source>
        <translation>声像（0.0=左，0.5=中，1.0=右）</translation>
    </message>
    <message>
        <source>Pan d&apos;un canal</source>
        <translation>通道声像</translation>
    </message>
    <message>
        <source>Panic (Stop All)</source>
        <translation>紧急停止（Stop All）</translation>
    </message>
    <message>
        <source>Pause (effets audio en decay naturel)</source>
        <translation>暂停（音频效果自然衰减）</translation>
    </message>
    <message>
        <source>Pause / Reprendre</source>
        <translation>暂停 / 继续</translation>
    </message>
    <message>
        <source>Pause d&apos;une cue précise</source>
        <translation>暂停指定 Cue</translation>
    </message>
    <message>
        <source>Pause média</source>
        <translation>暂停媒体</translation>
    </message>
    <message>
        <source>Pause sur un fader playback</source>
        <translation>暂停 Playback 推子</translation>
    </message>
    <message>
        <source>Pause sur un playback</source>
        <translation>暂停 Playback</translation>
    </message>
    <message>
        <source>Piste (0=toutes)</source>
        <translation>音轨（0=全部）</translation>
    </message>
    <message>
        <source>Playback (1-10)</source>
        <translation>Playback（1-10）</translation>
    </message>
    <message>
        <source>Position fader (0–255)</source>
        <translation>推子位置（0–255）</translation>
    </message>
    <message>
        <source>Position playback</source>
        <translation>Playback 位置</translation>
    </message>
    <message>
        <source>Position xfade (0–255)</source>
        <translation>交叉渐变位置（0–255）</translation>
    </message>
    <message>
        <source>Pourcentage (0–100)</source>
        <translation>百分比（0–100）</translation>
    </message>
    <message>
        <source>Prévisualiser cue</source>
        <translation>预览 Cue</translation>
    </message>
    <message>
        <source>Rappeler un snippet</source>
        <translation>调用 Snippet</translation>
    </message>
    <message>
        <source>Rappeler une cue console</source>
        <translation>调用调音台 Cue</translation>
    </message>
    <message>
        <source>Rappeler une scène</source>
        <translation>调用场景</translation>
    </message>
    <message>
        <source>Rappeler une scène (banque A)</source>
        <translation>调用场景（A 库）</translation>
    </message>
    <message>
        <source>Rappeler une scène (banque B)</source>
        <translation>调用场景（B 库）</translation>
    </message>
    <message>
        <source>Release d&apos;un playback</source>
        <translation>Release 某个 Playback</translation>
    </message>
    <message>
        <source>Release sur un cuelist</source>
        <translation>Release 某个 Cue 列表</translation>
    </message>
    <message>
        <source>Relâcher un groupe (override)</source>
        <translation>释放编组（override）</translation>
    </message>
    <message>
        <source>Reprendre</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>Resume sur un cuelist</source>
        <translation>Resume 某个 Cue 列表</translation>
    </message>
    <message>
        <source>Régler le BPM</source>
        <translation>设置 BPM</translation>
    </message>
    <message>
        <source>Scène précédente</source>
        <translation>上一个场景</translation>
    </message>
    <message>
        <source>Scène suivante</source>
        <translation>下一个场景</translation>
    </message>
    <message>
        <source>Stop (coupe tout immédiatement)</source>
        <translation>Stop（立即切断全部）</translation>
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
        <translation>Stop 指定编号的 Cue</translation>
    </message>
    <message>
        <source>Stop média</source>
        <translation>停止媒体</translation>
    </message>
    <message>
        <source>Submaster - Flash (0=relâche, 255=flash)</source>
        <translation>Submaster - Flash（0=松开，255=Flash）</translation>
    </message>
    <message>
        <source>Submaster - Kill all</source>
        <translation>Submaster - Kill all</translation>
    </message>
    <message>
        <source>Submaster - Master général (0–255)</source>
        <translation>Submaster - 总 Master（0–255）</translation>
    </message>
    <message>
        <source>Submaster - Niveau (0–255)</source>
        <translation>Submaster - 电平（0–255）</translation>
    </message>
    <message>
        <source>Submaster - Sélectionner book (1–63)</source>
        <translation>Submaster - 选择 Book（1–63）</translation>
    </message>
    <message>
        <source>Sélectionner une layer (par index)</source>
        <translation>选择图层（按索引）</translation>
    </message>
    <message>
        <source>Séquence - Aller au step (index)</source>
        <translation>序列 - 跳到步（索引）</translation>
    </message>
    <message>
        <source>Séquence - Aller à la cue (ID)</source>
        <translation>序列 - 跳到 Cue（ID）</translation>
    </message>
    <message>
        <source>Séquence - Charger cue X2 et GO</source>
        <translation>序列 - 加载 X2 Cue 并 GO</translation>
    </message>
    <message>
        <source>Séquence - Crossfade (0–255)</source>
        <translation>序列 - 交叉渐变（0–255）</translation>
    </message>
    <message>
        <source>Séquence - Fader X1 Scene (0–255)</source>
        <translation>序列 - X1 场景推子（0–255）</translation>
    </message>
    <message>
        <source>Séquence - Fader X2 Prépa (0–255)</source>
        <translation>序列 - X2 预备推子（0–255）</translation>
    </message>
    <message>
        <source>Séquence - GO</source>
        <translation>序列 - GO</translation>
    </message>
    <message>
        <source>Séquence - GO BACK</source>
        <translation>序列 - GO BACK</translation>
    </message>
    <message>
        <source>Séquence - Master de scène (0–255)</source>
        <translation>序列 - 场景 Master（0–255）</translation>
    </message>
    <message>
        <source>Séquence - Pause / Reprendre</source>
        <translation>序列 - 暂停 / 继续</translation>
    </message>
    <message>
        <source>Séquence - Step précédent</source>
        <translation>序列 - 上一步</translation>
    </message>
    <message>
        <source>Séquence - Step suivant</source>
        <translation>序列 - 下一步</translation>
    </message>
    <message>
        <source>Tap tempo</source>
        <translation>Tap tempo</translation>
    </message>
    <message>
        <source>Transition (type + durée)</source>
        <translation>转场（类型 + 时长）</translation>
    </message>
    <message>
        <source>Type (Fade, Cut, Stinger...)</source>
        <translation>Type (Fade, Cut, Stinger...)</translation>
    </message>
    <message>
        <source>Vider une layer</source>
        <translation>清空图层</translation>
    </message>
    <message>
        <source>Volume d&apos;une source</source>
        <translation>信号源音量</translation>
    </message>
    <message>
        <source>cuelist.cue (ex : 1.5)</source>
        <translation>cuelist.cue（例如：1.5）</translation>
    </message>
    <message>
        <source>Démarrage</source>
        <translation>启动</translation>
    </message>
    <message>
        <source>  Nouveau Torvaline</source>
        <translation>  新建 Torvaline</translation>
    </message>
    <message>
        <source>Créer un projet vide</source>
        <translation>创建空项目</translation>
    </message>
    <message>
        <source>  Ouvrir un projet</source>
        <translation>  打开项目</translation>
    </message>
    <message>
        <source>Parcourir les fichiers .tvx</source>
        <translation>浏览 .tvx 文件</translation>
    </message>
    <message>
        <source>Projets récents</source>
        <translation>最近的项目</translation>
    </message>
    <message>
        <source>Aucun projet récent</source>
        <translation>无最近项目</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Mise à jour disponible</source>
        <translation>有可用更新</translation>
    </message>
    <message>
        <source>Télécharger</source>
        <translation>下载</translation>
    </message>
    <message>
        <source>Ouvrir un projet Torvaline</source>
        <translation>打开 Torvaline 项目</translation>
    </message>
    <message>
        <source>Torvaline (*.tvx);;Tous les fichiers (*)</source>
        <translation>Torvaline (*.tvx);;所有文件 (*)</translation>
    </message>
    <message>
        <source>Prêt</source>
        <translation>就绪</translation>
    </message>
    <message>
        <source>Fichier</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Nouveau projet</source>
        <translation>新建项目</translation>
    </message>
    <message>
        <source>Ouvrir...</source>
        <translation>打开...</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Enregistrer sous...</source>
        <translation>另存为...</translation>
    </message>
    <message>
        <source>Aide</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>LICENCE</source>
        <translation>许可协议</translation>
    </message>
    <message>
        <source>LICENCES TIERCES</source>
        <translation>第三方许可协议</translation>
    </message>
    <message>
        <source>Voir les journaux</source>
        <translation>查看日志</translation>
    </message>
    <message>
        <source>À propos de Torvaline</source>
        <translation>关于 Torvaline</translation>
    </message>
    <message>
        <source>Placer le playhead</source>
        <translation>定位播放头</translation>
    </message>
    <message>
        <source>Verrouiller le déplacement des cues (drag &amp; drop)</source>
        <translation>锁定 Cue 的移动（拖放）</translation>
    </message>
    <message>
        <source>Inspector</source>
        <translation>检查器</translation>
    </message>
    <message>
        <source>Afficher / Masquer l&apos;inspector (Ctrl+I)</source>
        <translation>显示 / 隐藏检查器（Ctrl+I）</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>偏好设置</translation>
    </message>
    <message>
        <source>Préférences</source>
        <translation>偏好设置</translation>
    </message>
    <message>
        <source>Console de sortie générale (Master + 10 canaux)</source>
        <translation>总输出调音台（Master + 10 个通道）</translation>
    </message>
    <message>
        <source>Moniteur de prévisualisation vidéo</source>
        <translation>视频预览监视器</translation>
    </message>
    <message>
        <source>Erreur</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir:</source>
        <translation>无法打开：</translation>
    </message>
    <message>
        <source>Enregistrer sous</source>
        <translation>另存为</translation>
    </message>
    <message>
        <source>Créer un bundle...</source>
        <translation>创建打包...</translation>
    </message>
    <message>
        <source>Créer un bundle</source>
        <translation>创建打包</translation>
    </message>
    <message>
        <source>Nommer le bundle :</source>
        <translation>打包命名：</translation>
    </message>
    <message>
        <source>Nom du dossier :</source>
        <translation>文件夹名称：</translation>
    </message>
    <message>
        <source>Nom du fichier .tvx :</source>
        <translation>.tvx 文件名：</translation>
    </message>
    <message>
        <source>Créer</source>
        <translation>创建</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Commandes OSC</source>
        <translation>OSC 命令</translation>
    </message>
    <message>
        <source>Envoyer les commandes en UDP à {adresse}.</source>
        <translation>以 UDP 方式将命令发送到 {adresse}。</translation>
    </message>
    <message>
        <source>Liste lisible aussi en OSC Query : {url}</source>
        <translation>也可通过 OSC Query 读取此列表：{url}</translation>
    </message>
    <message>
        <source>Le serveur OSC entrant est arrêté : l&apos;activer dans Préférences &gt; OSC.</source>
        <translation>OSC 输入服务器已停止：请在 偏好设置 &gt; OSC 中启用。</translation>
    </message>
    <message>
        <source>Il n&apos;écoute que sur cet ordinateur : pour piloter depuis le réseau, choisir une autre interface dans Préférences &gt; OSC.</source>
        <translation>它只在本机上监听：如需从网络控制，请在 偏好设置 &gt; OSC 中选择其他接口。</translation>
    </message>
    <message>
        <source>Accepter aussi l&apos;OSC en TCP</source>
        <translation>同时接受 TCP 方式的 OSC</translation>
    </message>
    <message>
        <source>Désactivé par défaut. À activer pour un contrôleur qui n&apos;envoie qu&apos;en TCP : même numéro de port que l&apos;UDP, les deux encadrements TCP (OSC 1.0 et OSC 1.1 SLIP) sont reconnus automatiquement.</source>
        <translation>默认关闭。适用于只能通过 TCP 发送的控制器：端口号与 UDP 相同，两种 TCP 封帧方式（OSC 1.0 和 OSC 1.1 SLIP）均会自动识别。</translation>
    </message>
    <message>
        <source>UDP uniquement</source>
        <translation>仅 UDP</translation>
    </message>
    <message>
        <source>UDP et TCP</source>
        <translation>UDP 和 TCP</translation>
    </message>
    <message>
        <source>UDP uniquement (TCP indisponible : {raison})</source>
        <translation>仅 UDP（TCP 不可用：{raison}）</translation>
    </message>
    <message>
        <source>Transport : {etat}</source>
        <translation>传输方式：{etat}</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>地址</translation>
    </message>
    <message>
        <source>Argument</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>说明</translation>
    </message>
    <message>
        <source>Exemple</source>
        <translation>示例</translation>
    </message>
    <message>
        <source>numéro de cue</source>
        <translation>Cue 编号</translation>
    </message>
    <message>
        <source>aucun</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Réglages OSC...</source>
        <translation>OSC 设置...</translation>
    </message>
    <message>
        <source>GO - avancer le playhead</source>
        <translation>GO - 推进播放头</translation>
    </message>
    <message>
        <source>Reprendre la lecture</source>
        <translation>继续播放</translation>
    </message>
    <message>
        <source>Cue suivante (playhead +1)</source>
        <translation>下一个 Cue（播放头 +1）</translation>
    </message>
    <message>
        <source>Cue précédente (playhead -1)</source>
        <translation>上一个 Cue（播放头 -1）</translation>
    </message>
    <message>
        <source>GO sur la cue numérotée</source>
        <translation>GO 指定编号的 Cue</translation>
    </message>
    <message>
        <source>Stop la cue numérotée</source>
        <translation>Stop 指定编号的 Cue</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>À propos</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>  Next: -- (fin)</source>
        <translation>  下一个: -- (结束)</translation>
    </message>
    <message>
        <source>Aucune cue sélectionnée</source>
        <translation>未选择 Cue</translation>
    </message>
    <message>
        <source>Identité</source>
        <translation>标识</translation>
    </message>
    <message>
        <source>Numéro:</source>
        <translation>编号：</translation>
    </message>
    <message>
        <source>Nom:</source>
        <translation>名称：</translation>
    </message>
    <message>
        <source>Notes:</source>
        <translation>备注：</translation>
    </message>
    <message>
        <source>Armée</source>
        <translation>已启用</translation>
    </message>
    <message>
        <source>Marquée</source>
        <translation>已标记</translation>
    </message>
    <message>
        <source>Timing</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Pre-wait:</source>
        <translation>前置等待：</translation>
    </message>
    <message>
        <source>Post-wait:</source>
        <translation>后置等待：</translation>
    </message>
    <message>
        <source>Auto-follow (lance la suivante quand celle-ci est terminée)</source>
        <translation>自动跟随（本 Cue 结束后运行下一个）</translation>
    </message>
    <message>
        <source>Auto-continue (lance la suivante en même temps)</source>
        <translation>自动继续（同时运行下一个）</translation>
    </message>
    <message>
        <source>Réglages</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Fichier Audio</source>
        <translation>音频文件</translation>
    </message>
    <message>
        <source>Fichier:</source>
        <translation>文件：</translation>
    </message>
    <message>
        <source>Début:</source>
        <translation>开始：</translation>
    </message>
    <message>
        <source>Fin:</source>
        <translation>结束：</translation>
    </message>
    <message>
        <source>(fin du fichier)</source>
        <translation>（文件末尾）</translation>
    </message>
    <message>
        <source>Infini</source>
        <translation>无限</translation>
    </message>
    <message>
        <source>fois</source>
        <translation>次</translation>
    </message>
    <message>
        <source>Forme d&apos;onde</source>
        <translation>波形</translation>
    </message>
    <message>
        <source>Fichier Vidéo</source>
        <translation>视频文件</translation>
    </message>
    <message>
        <source>Géométrie</source>
        <translation>几何</translation>
    </message>
    <message>
        <source>Effets</source>
        <translation>效果</translation>
    </message>
    <message>
        <source>Effets audio</source>
        <translation>音频效果</translation>
    </message>
    <message>
        <source>Vitesse:</source>
        <translation>速度:</translation>
    </message>
    <message>
        <source>Vitesse :</source>
        <translation>速度:</translation>
    </message>
    <message>
        <source>Vitesse de lecture</source>
        <translation>播放速度</translation>
    </message>
    <message>
        <source>Vitesse de lecture (change aussi la hauteur, comme une bande à vitesse variable)</source>
        <translation>播放速度（同时改变音高，就像变速磁带）</translation>
    </message>
    <message>
        <source>Égaliseur 16 bandes</source>
        <translation>16 段均衡器</translation>
    </message>
    <message>
        <source>Reverb</source>
        <translation>混响</translation>
    </message>
    <message>
        <source>Délai</source>
        <translation>延迟</translation>
    </message>
    <message>
        <source>Taille :</source>
        <translation>大小：</translation>
    </message>
    <message>
        <source>Amortissement :</source>
        <translation>阻尼：</translation>
    </message>
    <message>
        <source>Mix :</source>
        <translation>混合：</translation>
    </message>
    <message>
        <source>Réinjection :</source>
        <translation>反馈：</translation>
    </message>
    <message>
        <source>Temps :</source>
        <translation>时间：</translation>
    </message>
    <message>
        <source>Égaliseur (Graves/Aigus)</source>
        <translation>均衡器（低音/高音）</translation>
    </message>
    <message>
        <source>Compresseur / Limiteur</source>
        <translation>压缩器 / 限幅器</translation>
    </message>
    <message>
        <source>Graves :</source>
        <translation>低音：</translation>
    </message>
    <message>
        <source>Aigus :</source>
        <translation>高音：</translation>
    </message>
    <message>
        <source>Seuil :</source>
        <translation>阈值：</translation>
    </message>
    <message>
        <source>Ratio :</source>
        <translation>压缩比：</translation>
    </message>
    <message>
        <source>Gain de sortie :</source>
        <translation>输出增益：</translation>
    </message>
    <message>
        <source>Activé</source>
        <translation>已启用</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>饱和度</translation>
    </message>
    <message>
        <source>Contraste</source>
        <translation>对比度</translation>
    </message>
    <message>
        <source>Luminosité</source>
        <translation>亮度</translation>
    </message>
    <message>
        <source>Noir et blanc</source>
        <translation>黑白</translation>
    </message>
    <message>
        <source>Sépia</source>
        <translation>棕褐色</translation>
    </message>
    <message>
        <source>Saturation :</source>
        <translation>饱和度：</translation>
    </message>
    <message>
        <source>Contraste :</source>
        <translation>对比度：</translation>
    </message>
    <message>
        <source>Luminosité :</source>
        <translation>亮度：</translation>
    </message>
    <message>
        <source>Intensité :</source>
        <translation>强度：</translation>
    </message>
    <message>
        <source>Intensité effet :</source>
        <translation>效果强度：</translation>
    </message>
    <message>
        <source>Plein écran</source>
        <translation>全屏</translation>
    </message>
    <message>
        <source>Opacité:</source>
        <translation>不透明度：</translation>
    </message>
    <message>
        <source>Proportions liées</source>
        <translation>锁定比例</translation>
    </message>
    <message>
        <source>Conserver les proportions X/Y</source>
        <translation>保持 X/Y 比例</translation>
    </message>
    <message>
        <source>Position:</source>
        <translation>位置：</translation>
    </message>
    <message>
        <source>Rotation:</source>
        <translation>旋转：</translation>
    </message>
    <message>
        <source>Mixer / Routing</source>
        <translation>混音 / 路由</translation>
    </message>
    <message>
        <source>Master</source>
        <translation>Master</translation>
    </message>
    <message>
        <source>Cliquer pour saisir une valeur dB</source>
        <translation>点击输入 dB 值</translation>
    </message>
    <message>
        <source>📋 Coller les réglages console</source>
        <translation>📋 粘贴调音台设置</translation>
    </message>
    <message>
        <source>Fichier Image</source>
        <translation>图片文件</translation>
    </message>
    <message>
        <source>Durée:</source>
        <translation>时长：</translation>
    </message>
    <message>
        <source>(tenu jusqu&apos;à stop)</source>
        <translation>（保持到停止）</translation>
    </message>
    <message>
        <source>Contenu du groupe</source>
        <translation>编组内容</translation>
    </message>
    <message>
        <source>＋ Ajouter un fichier</source>
        <translation>＋ 添加文件</translation>
    </message>
    <message>
        <source>− Supprimer</source>
        <translation>− 删除</translation>
    </message>
    <message>
        <source>Ajouter des fichiers</source>
        <translation>添加文件</translation>
    </message>
    <message>
        <source>Sortie MIDI</source>
        <translation>MIDI 输出</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>端口：</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>消息</translation>
    </message>
    <message>
        <source>+ Ajouter</source>
        <translation>+ 添加</translation>
    </message>
    <message>
        <source>- Supprimer</source>
        <translation>- 删除</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>类型：</translation>
    </message>
    <message>
        <source>Canal:</source>
        <translation>通道：</translation>
    </message>
    <message>
        <source>Patch OSC</source>
        <translation>OSC Patch</translation>
    </message>
    <message>
        <source>Patch :</source>
        <translation>Patch：</translation>
    </message>
    <message>
        <source>(manuel - host/port direct)</source>
        <translation>（手动 - 直接输入主机/端口）</translation>
    </message>
    <message>
        <source>Action banque</source>
        <translation>库操作</translation>
    </message>
    <message>
        <source>Action :</source>
        <translation>操作：</translation>
    </message>
    <message>
        <source>Préférences - Torvaline</source>
        <translation>偏好设置 - Torvaline</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Apparence</source>
        <translation>外观</translation>
    </message>
    <message>
        <source>Thème:</source>
        <translation>主题：</translation>
    </message>
    <message>
        <source>Protection GO (Tremble Time)</source>
        <translation>GO 保护（Tremble Time）</translation>
    </message>
    <message>
        <source>Activer le délai minimum entre deux GO</source>
        <translation>启用两次 GO 之间的最短间隔</translation>
    </message>
    <message>
        <source>Délai minimum:</source>
        <translation>最短间隔：</translation>
    </message>
    <message>
        <source>Comportement Stop All (Ctrl+H)</source>
        <translation>Stop All 行为（Ctrl+H）</translation>
    </message>
    <message>
        <source>Fondu avant arrêt (fade out)</source>
        <translation>停止前淡出（fade out）</translation>
    </message>
    <message>
        <source>Durée du fondu :</source>
        <translation>淡出时长：</translation>
    </message>
    <message>
        <source>Routing</source>
        <translation>路由</translation>
    </message>
    <message>
        <source>Patch</source>
        <translation>Patch</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Interface:</source>
        <translation>接口：</translation>
    </message>
    <message>
        <source>Canaux:</source>
        <translation>通道：</translation>
    </message>
    <message>
        <source>Rafraîchir interfaces</source>
        <translation>刷新接口</translation>
    </message>
    <message>
        <source>Canal patch</source>
        <translation>Patch 通道</translation>
    </message>
    <message>
        <source>Noms des canaux physiques</source>
        <translation>物理通道名称</translation>
    </message>
    <message>
        <source>Surface multiscreen (s&apos;étend sur plusieurs sorties)</source>
        <translation>多屏投影面（跨越多个输出）</translation>
    </message>
    <message>
        <source>Sorties supplémentaires :</source>
        <translation>附加输出：</translation>
    </message>
    <message>
        <source>Nom de la sortie</source>
        <translation>输出名称</translation>
    </message>
    <message>
        <source>Écran physique:</source>
        <translation>物理屏幕：</translation>
    </message>
    <message>
        <source>Mire:</source>
        <translation>测试图：</translation>
    </message>
    <message>
        <source>Lancer la mire</source>
        <translation>启动测试图</translation>
    </message>
    <message>
        <source>Arrêter la mire</source>
        <translation>停止测试图</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>模式：</translation>
    </message>
    <message>
        <source>Linéaire</source>
        <translation>线性</translation>
    </message>
    <message>
        <source>Activer</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Réinitialiser blend</source>
        <translation>重置融合</translation>
    </message>
    <message>
        <source>Réinitialiser keystone</source>
        <translation>重置梯形校正</translation>
    </message>
    <message>
        <source>Raccourcis clavier</source>
        <translation>键盘快捷键</translation>
    </message>
    <message>
        <source>Raccourcis MIDI (MIDI Learn)</source>
        <translation>MIDI 快捷键（MIDI Learn）</translation>
    </message>
    <message>
        <source>Réinitialiser les défauts</source>
        <translation>恢复默认</translation>
    </message>
    <message>
        <source>Console de sortie</source>
        <translation>输出调音台</translation>
    </message>
    <message>
        <source>📋 Copier les réglages</source>
        <translation>📋 复制设置</translation>
    </message>
    <message>
        <source>Reset tout à 0 dB</source>
        <translation>全部复位到 0 dB</translation>
    </message>
    <message>
        <source>Cliquer MIDI sur un fader pour assigner un contrôleur</source>
        <translation>在推子上点击 MIDI 以分配控制器</translation>
    </message>
    <message>
        <source>Aucun port MIDI disponible</source>
        <translation>无可用 MIDI 端口</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir les ports MIDI</source>
        <translation>无法打开 MIDI 端口</translation>
    </message>
    <message>
        <source>  Médias actifs</source>
        <translation>  当前媒体</translation>
    </message>
    <message>
        <source>Arrêter ce média</source>
        <translation>停止此媒体</translation>
    </message>
    <message>
        <source>  (aucun média en lecture)</source>
        <translation>  （无正在播放的媒体）</translation>
    </message>
    <message>
        <source>Ajouter Cue</source>
        <translation>添加 Cue</translation>
    </message>
    <message>
        <source>Copier  Ctrl+C</source>
        <translation>复制  Ctrl+C</translation>
    </message>
    <message>
        <source>Coller  Ctrl+V</source>
        <translation>粘贴  Ctrl+V</translation>
    </message>
    <message>
        <source>Dupliquer</source>
        <translation>创建副本</translation>
    </message>
    <message>
        <source>Placer le playhead ici</source>
        <translation>将播放头放到这里</translation>
    </message>
    <message>
        <source>Lire depuis le curseur</source>
        <translation>从游标处播放</translation>
    </message>
    <message>
        <source>Curseur</source>
        <translation>游标</translation>
    </message>
    <message>
        <source>Cliquez dans la règle pour poser un curseur, puis lancez la lecture depuis cet instant</source>
        <translation>在标尺上点击放置游标，然后从该时刻开始播放</translation>
    </message>
    <message>
        <source>Lance le bloc comme si le temps du curseur s&apos;était écoulé : médias placés au bon endroit, attentes à venir armées, commandes externes déjà passées non renvoyées. Entrée lance, Alt + flèches déplacent le curseur</source>
        <translation>按游标时间已经过去的状态运行该段：媒体定位到正确位置，后续等待已就绪，已过去的外部命令不会重发。Enter 运行，Alt + 方向键移动游标</translation>
    </message>
    <message>
        <source>Lecture depuis {t}</source>
        <translation>从 {t} 开始播放</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>音量</translation>
    </message>
    <message>
        <source>Éditer l&apos;enveloppe de volume : le gain varie dans le temps, directement sur la forme d&apos;onde</source>
        <translation>编辑音量包络：增益随时间变化，直接在波形上编辑</translation>
    </message>
    <message>
        <source>Supprimer tous les points de l&apos;enveloppe de volume</source>
        <translation>删除音量包络的所有点</translation>
    </message>
    <message>
        <source>Supprimer tous les points de l&apos;enveloppe de volume ?</source>
        <translation>删除音量包络的所有点吗？</translation>
    </message>
    <message>
        <source>Enveloppe de volume</source>
        <translation>音量包络</translation>
    </message>
    <message>
        <source>  Clic = ajouter un point  |  Glisser = déplacer  |  Clic droit ou Suppr = retirer  |  Flèches = clavier</source>
        <translation>  点击 = 添加点  |  拖动 = 移动  |  右键或 Delete = 删除  |  方向键 = 键盘操作</translation>
    </message>
    <message>
        <source>silence</source>
        <translation>静音</translation>
    </message>
    <message>
        <source>Point {i} sur {n} : {t}, {db}</source>
        <translation>第 {i} 个点，共 {n} 个：{t}，{db}</translation>
    </message>
    <message>
        <source>- Aucune source -</source>
        <translation>- 无信号源 -</translation>
    </message>
    <message>
        <source>En attente</source>
        <translation>等待中</translation>
    </message>
    <message>
        <source>Connecté</source>
        <translation>已连接</translation>
    </message>
    <message>
        <source>Aucune source sélectionnée</source>
        <translation>未选择信号源</translation>
    </message>
    <message>
        <source>Sombre</source>
        <translation>深色</translation>
    </message>
    <message>
        <source>Gris</source>
        <translation>灰色</translation>
    </message>
    <message>
        <source>Clair</source>
        <translation>浅色</translation>
    </message>
    <message>
        <source>Appliquer</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Le thème est appliqué après validation (OK ou Appliquer).</source>
        <translation>主题将在确认后生效（确定或应用）。</translation>
    </message>
    <message>
        <source>Aucun fichier</source>
        <translation>无文件</translation>
    </message>
    <message>
        <source>Fichier introuvable sur cette machine</source>
        <translation>在本机上找不到文件</translation>
    </message>
    <message>
        <source>(surface non locale)</source>
        <translation>（非本机投影面）</translation>
    </message>
    <message>
        <source>Session coworking...</source>
        <translation>协作会话...</translation>
    </message>
    <message>
        <source>Chargement...</source>
        <translation>正在加载...</translation>
    </message>
    <message>
        <source>Pas de piste audio dans ce fichier</source>
        <translation>此文件中没有音轨</translation>
    </message>
    <message>
        <source>Flux audio vide</source>
        <translation>音频流为空</translation>
    </message>
    <message>
        <source>  Glisser marqueurs  |  Molette = zoom  |  Clic-glisser = pan</source>
        <translation>  拖动标记  |  滚轮 = 缩放  |  点击拖动 = 平移</translation>
    </message>
    <message>
        <source>  Glisser marqueurs  |  Molette = zoom  |  Clic-glisser = pan  |  Ascenseur = déplacement</source>
        <translation>  拖动标记  |  滚轮 = 缩放  |  点击拖动 = 平移  |  滚动条 = 移动</translation>
    </message>
    <message>
        <source>Réduire</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>Agrandir / Restaurer</source>
        <translation>最大化 / 还原</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>Pause All</source>
        <translation>Pause All</translation>
    </message>
    <message>
        <source>🎚 Console</source>
        <translation>🎚 调音台</translation>
    </message>
    <message>
        <source>📺 Preview</source>
        <translation>📺 预览</translation>
    </message>
    <message>
        <source>▶  Reprendre</source>
        <translation>▶  继续</translation>
    </message>
    <message>
        <source>▶  Reprendre tout</source>
        <translation>▶  全部继续</translation>
    </message>
    <message>
        <source>Source :</source>
        <translation>信号源：</translation>
    </message>
    <message>
        <source>Rafraîchir la liste des sorties</source>
        <translation>刷新输出列表</translation>
    </message>
    <message>
        <source>Clic+glisser haut/bas  |  Double-clic pour saisir</source>
        <translation>点击上下拖动  |  双击输入</translation>
    </message>
    <message>
        <source>Aucune surface assignée - la cue ne peut pas être lancée</source>
        <translation>未指定投影面 - 无法运行此 Cue</translation>
    </message>
    <message>
        <source>assigné - la cue ne peut pas être lancée</source>
        <translation>未指定 - 无法运行此 Cue</translation>
    </message>
    <message>
        <source>Aucun fichier audio assigné - la cue ne peut pas être lancée</source>
        <translation>未指定音频文件 - 无法运行此 Cue</translation>
    </message>
    <message>
        <source>Aucune cue cible - le fade ne peut pas être lancé</source>
        <translation>无目标 Cue - 无法运行此 Fade</translation>
    </message>
    <message>
        <source>✓ Réglages copiés - utiliser &apos;Coller&apos; dans le Mixer Routing d&apos;une cue</source>
        <translation>✓ 设置已复制 - 请在 Cue 的混音路由中使用“粘贴”</translation>
    </message>
    <message>
        <source>Clic pour fermer</source>
        <translation>点击关闭</translation>
    </message>
    <message>
        <source>Pas de réglages supplémentaires.</source>
        <translation>无其他设置。</translation>
    </message>
    <message>
        <source>Cliquer pour saisir une valeur dB
20 = -20dB, +5 = +5dB</source>
        <translation>点击输入dB值
20 = -20dB，+5 = +5dB</translation>
    </message>
    <message>
        <source>Applique master + 10 canaux copiés depuis la console de sortie</source>
        <translation>应用从输出调音台复制的 Master + 10 个通道</translation>
    </message>
    <message>
        <source>Grille blanche / fond noir</source>
        <translation>白色网格 / 黑色背景</translation>
    </message>
    <message>
        <source>Grille noire / fond blanc</source>
        <translation>黑色网格 / 白色背景</translation>
    </message>
    <message>
        <source>Clic-glisser pour déplacer un point  |  vert = déplacé  |  orange = sélectionné</source>
        <translation>点击拖动以移动点  |  绿色 = 已移动  |  橙色 = 已选中</translation>
    </message>
    <message>
        <source>Sortie vidéo:</source>
        <translation>视频输出：</translation>
    </message>
    <message>
        <source>Appliquer résolution de la sortie</source>
        <translation>应用输出分辨率</translation>
    </message>
    <message>
        <source>Calculer dimensions depuis les sorties sélectionnées</source>
        <translation>根据所选输出计算尺寸</translation>
    </message>
    <message>
        <source>Réinitialiser l&apos;échelle (100% × 100%)</source>
        <translation>重置缩放（100% × 100%）</translation>
    </message>
    <message>
        <source>Réinitialiser la position (0, 0)</source>
        <translation>重置位置（0, 0）</translation>
    </message>
    <message>
        <source>Rotation axe X</source>
        <translation>X 轴旋转</translation>
    </message>
    <message>
        <source>Rotation axe Y</source>
        <translation>Y 轴旋转</translation>
    </message>
    <message>
        <source>Rotation axe Z</source>
        <translation>Z 轴旋转</translation>
    </message>
    <message>
        <source>Réinitialiser les rotations (0°)</source>
        <translation>重置旋转（0°）</translation>
    </message>
    <message>
        <source>Erreur de sauvegarde</source>
        <translation>保存出错</translation>
    </message>
    <message>
        <source>Zoom arrière (molette aussi)</source>
        <translation>缩小（也可用滚轮）</translation>
    </message>
    <message>
        <source>Zoom avant (molette aussi)</source>
        <translation>放大（也可用滚轮）</translation>
    </message>
    <message>
        <source>Réinitialiser le zoom</source>
        <translation>重置缩放</translation>
    </message>
    <message>
        <source>Patch non configuré (interface = Aucune)</source>
        <translation>Patch 未配置（接口 = 无）</translation>
    </message>
    <message>
        <source>Langue changée</source>
        <translation>语言已更改</translation>
    </message>
    <message>
        <source>La nouvelle langue sera appliquée aux fenêtres déjà ouvertes après un redémarrage de Torvaline.</source>
        <translation>新语言将在 Torvaline 重启后应用于已打开的窗口。</translation>
    </message>
    <message>
        <source>Quitter Torvaline</source>
        <translation>退出 Torvaline</translation>
    </message>
    <message>
        <source>Voulez-vous vraiment quitter Torvaline ?</source>
        <translation>确定要退出 Torvaline 吗？</translation>
    </message>
    <message>
        <source>Oui</source>
        <translation>是</translation>
    </message>
    <message>
        <source>Non</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Aucune</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Rouge</source>
        <translation>红色</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>橙色</translation>
    </message>
    <message>
        <source>Jaune</source>
        <translation>黄色</translation>
    </message>
    <message>
        <source>Vert</source>
        <translation>绿色</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>青色</translation>
    </message>
    <message>
        <source>Bleu</source>
        <translation>蓝色</translation>
    </message>
    <message>
        <source>Violet</source>
        <translation>紫色</translation>
    </message>
    <message>
        <source>Rose</source>
        <translation>粉色</translation>
    </message>
    <message>
        <source>Marron</source>
        <translation>棕色</translation>
    </message>
    <message>
        <source>Personnalisée…</source>
        <translation>自定义…</translation>
    </message>
    <message>
        <source>Couleur:</source>
        <translation>颜色：</translation>
    </message>
    <message>
        <source>Session coworking fermée</source>
        <translation>协作会话已关闭</translation>
    </message>
    <message>
        <source>Couleur personnalisée</source>
        <translation>自定义颜色</translation>
    </message>
    <message>
        <source>Rendu vidéo</source>
        <translation>视频渲染</translation>
    </message>
    <message>
        <source>Accélération GPU (OpenGL)</source>
        <translation>GPU 加速（OpenGL）</translation>
    </message>
    <message>
        <source>Décharge la lecture vidéo sur la carte graphique (recommandé pour plusieurs vidéos simultanées et la 4K), géométrie de la surface comprise (warp, keystone, edge blending, forme, masque, vidéo sphérique). Une sortie reste en rendu logiciel si la cue a une rotation, si c&apos;est une cue Texte, si un effet vidéo est actif, ou si le moniteur de prévisualisation est ouvert. L&apos;aperçu de l&apos;inspecteur est toujours en rendu logiciel. Prend effet à la prochaine lecture.</source>
        <translation>将视频播放交给显卡处理（同时播放多个视频或 4K 时推荐），包括投影面几何处理（Warp、梯形校正、边缘融合、形状、遮罩、球形视频）。如果 Cue 带有旋转、是文本 Cue、启用了视频效果，或打开了预览监视器，该输出仍使用软件渲染。检查器中的预览始终使用软件渲染。下次播放时生效。</translation>
    </message>
    <message>
        <source>accélération GPU désactivée</source>
        <translation>GPU 加速已停用</translation>
    </message>
    <message>
        <source>forcé par la variable TVX_RENDU_LOGICIEL=1</source>
        <translation>已被变量 TVX_RENDU_LOGICIEL=1 强制</translation>
    </message>
    <message>
        <source>aperçu de l&apos;inspecteur</source>
        <translation>检查器预览</translation>
    </message>
    <message>
        <source>moniteur de prévisualisation ouvert</source>
        <translation>预览监视器已打开</translation>
    </message>
    <message>
        <source>rotation sur la cue</source>
        <translation>Cue 带有旋转</translation>
    </message>
    <message>
        <source>cue Texte</source>
        <translation>文本 Cue</translation>
    </message>
    <message>
        <source>réglages de surface illisibles</source>
        <translation>投影面设置无法读取</translation>
    </message>
    <message>
        <source>effet vidéo actif</source>
        <translation>视频效果已启用</translation>
    </message>
    <message>
        <source>OpenGL indisponible, détail dans le journal</source>
        <translation>OpenGL 不可用，详情见日志</translation>
    </message>
    <message>
        <source>OpenGL sur le processeur (sans carte graphique), rendu logiciel plus rapide</source>
        <translation>OpenGL 在处理器上运行（无显卡），软件渲染更快</translation>
    </message>
    <message>
        <source>Dernière sortie vidéo : aucune depuis le démarrage</source>
        <translation>上次视频输出：启动以来无</translation>
    </message>
    <message>
        <source>Dernière sortie vidéo : rendu GPU</source>
        <translation>上次视频输出：GPU 渲染</translation>
    </message>
    <message>
        <source>Dernière sortie vidéo : rendu logiciel</source>
        <translation>上次视频输出：软件渲染</translation>
    </message>
    <message>
        <source>Arc-en-ciel</source>
        <translation>彩虹</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Pre</source>
        <translation>前置</translation>
    </message>
    <message>
        <source>Dur</source>
        <translation>时长</translation>
    </message>
    <message>
        <source>Post</source>
        <translation>后置</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>Cible</source>
        <translation>目标</translation>
    </message>
    <message>
        <source>  Next:</source>
        <translation>  下一个:</translation>
    </message>
    <message>
        <source>Un problème avec Torvaline ? Générez un fichier de diagnostic à joindre à votre message pour support@torvaline.org, ou consultez l&apos;aide en ligne.</source>
        <translation>Torvaline 出现问题？请生成诊断文件并附在发送至 support@torvaline.org 的邮件中，或查阅在线帮助。</translation>
    </message>
    <message>
        <source>Générer un fichier de diagnostic...</source>
        <translation>生成诊断文件...</translation>
    </message>
    <message>
        <source>Aide en ligne</source>
        <translation>在线帮助</translation>
    </message>
    <message>
        <source>Fichier créé</source>
        <translation>文件已创建</translation>
    </message>
    <message>
        <source>Fichier créé sur le Bureau :
{name}

Envoyez-le en pièce jointe à support@torvaline.org en décrivant le problème rencontré.</source>
        <translation>文件已创建在桌面上：
{name}

请将其作为附件发送至 support@torvaline.org，并描述遇到的问题。</translation>
    </message>
    <message>
        <source>Host (IP) :</source>
        <translation>主机（IP）：</translation>
    </message>
    <message>
        <source>Port :</source>
        <translation>端口：</translation>
    </message>
    <message>
        <source>(vide si pas d&apos;authentification)</source>
        <translation>（无需认证则留空）</translation>
    </message>
    <message>
        <source>Mot de passe :</source>
        <translation>密码：</translation>
    </message>
    <message>
        <source>Interface réseau :</source>
        <translation>网络接口：</translation>
    </message>
    <message>
        <source>Commande :</source>
        <translation>命令：</translation>
    </message>
    <message>
        <source>Vidéoprojecteur :</source>
        <translation>投影机：</translation>
    </message>
    <message>
        <source>(aucun)</source>
        <translation>（无）</translation>
    </message>
    <message>
        <source>Aucun vidéoprojecteur assigné - la cue ne peut pas être lancée</source>
        <translation>未指定投影机 - 无法运行此 Cue</translation>
    </message>
    <message>
        <source>Automatique (défaut)</source>
        <translation>自动（默认）</translation>
    </message>
    <message>
        <source>Allumer</source>
        <translation>开机</translation>
    </message>
    <message>
        <source>Éteindre</source>
        <translation>关机</translation>
    </message>
    <message>
        <source>État alimentation</source>
        <translation>电源状态</translation>
    </message>
    <message>
        <source>Entrée RGB 1</source>
        <translation>RGB 输入 1</translation>
    </message>
    <message>
        <source>Entrée RGB 2</source>
        <translation>RGB 输入 2</translation>
    </message>
    <message>
        <source>Entrée Vidéo 1</source>
        <translation>视频输入 1</translation>
    </message>
    <message>
        <source>Entrée Numérique 1</source>
        <translation>数字输入 1</translation>
    </message>
    <message>
        <source>Entrée Numérique 2</source>
        <translation>数字输入 2</translation>
    </message>
    <message>
        <source>Entrée Réseau</source>
        <translation>网络输入</translation>
    </message>
    <message>
        <source>Masque vidéo ON</source>
        <translation>视频静音 开</translation>
    </message>
    <message>
        <source>Masque vidéo OFF</source>
        <translation>视频静音 关</translation>
    </message>
    <message>
        <source>Masque audio ON</source>
        <translation>音频静音 开</translation>
    </message>
    <message>
        <source>Masque audio OFF</source>
        <translation>音频静音 关</translation>
    </message>
    <message>
        <source>Masque A/V ON</source>
        <translation>音视频静音 开</translation>
    </message>
    <message>
        <source>Masque A/V OFF</source>
        <translation>音视频静音 关</translation>
    </message>
    <message>
        <source>Image figée ON</source>
        <translation>画面冻结 开</translation>
    </message>
    <message>
        <source>Image figée OFF</source>
        <translation>画面冻结 关</translation>
    </message>
    <message>
        <source>Shutter fermé (image coupée)</source>
        <translation>Shutter 关闭（画面切断）</translation>
    </message>
    <message>
        <source>Shutter ouvert (image rétablie)</source>
        <translation>Shutter 打开（画面恢复）</translation>
    </message>
    <message>
        <source>Produit (facultatif)...</source>
        <translation>产品（可选）...</translation>
    </message>
    <message>
        <source>Produit :</source>
        <translation>产品：</translation>
    </message>
    <message>
        <source>Action...</source>
        <translation>操作...</translation>
    </message>
    <message>
        <source>Déclencher un playback (GO, par numéro utilisateur)</source>
        <translation>触发回放（GO，按用户编号）</translation>
    </message>
    <message>
        <source>Arrêter un playback (par titanId)</source>
        <translation>停止回放（按 titanId）</translation>
    </message>
    <message>
        <source>Arrêter tous les playbacks</source>
        <translation>停止所有回放</translation>
    </message>
    <message>
        <source>Méthode :</source>
        <translation>方法：</translation>
    </message>
    <message>
        <source>URL :</source>
        <translation>URL：</translation>
    </message>
    <message>
        <source>Ce n&apos;est pas une adresse réseau : rien ne sera ouvert.</source>
        <translation>这不是网络地址：不会打开任何内容。</translation>
    </message>
    <message>
        <source>Une par ligne : Clé: Valeur
ex. Authorization: Bearer xxxxx</source>
        <translation>每行一个：键: 值
例如 Authorization: Bearer xxxxx</translation>
    </message>
    <message>
        <source>Afficher les valeurs secrètes</source>
        <translation>显示机密值</translation>
    </message>
    <message>
        <source>Les en-têtes sont enregistrés en clair dans le fichier du spectacle.</source>
        <translation>标头以明文保存在演出文件中。</translation>
    </message>
    <message>
        <source>Headers :</source>
        <translation>Headers：</translation>
    </message>
    <message>
        <source>Body :</source>
        <translation>Body：</translation>
    </message>
    <message>
        <source>Timeout :</source>
        <translation>超时：</translation>
    </message>
    <message>
        <source>Dernière réponse :</source>
        <translation>上次响应：</translation>
    </message>
    <message>
        <source>Cut vers Input 1</source>
        <translation>Cut 到 Input 1</translation>
    </message>
    <message>
        <source>Fade vers Input 1 (1s)</source>
        <translation>Fade 到 Input 1（1s）</translation>
    </message>
    <message>
        <source>Changer un texte (titre)</source>
        <translation>更改文本（标题）</translation>
    </message>
    <message>
        <source>Allumer (blanc, 100%)</source>
        <translation>开灯（白色，100%）</translation>
    </message>
    <message>
        <source>Couleur unie (rouge)</source>
        <translation>纯色（红色）</translation>
    </message>
    <message>
        <source>Charger un preset (n°1)</source>
        <translation>加载预置（1 号）</translation>
    </message>
    <message>
        <source>Appuyer sur un bouton (page/ligne/col)</source>
        <translation>按下按钮（页/行/列）</translation>
    </message>
    <message>
        <source>Maintenir enfoncé (down)</source>
        <translation>按住（down）</translation>
    </message>
    <message>
        <source>Relâcher (up)</source>
        <translation>松开（up）</translation>
    </message>
    <message>
        <source>Allumer une lampe</source>
        <translation>打开灯</translation>
    </message>
    <message>
        <source>Éteindre une lampe</source>
        <translation>关闭灯</translation>
    </message>
    <message>
        <source>Couleur (rouge, luminosité max)</source>
        <translation>颜色（红色，最大亮度）</translation>
    </message>
    <message>
        <source>Activer une scène de groupe</source>
        <translation>激活组场景</translation>
    </message>
    <message>
        <source>Allumer (relais 0)</source>
        <translation>打开（继电器 0）</translation>
    </message>
    <message>
        <source>Éteindre (relais 0)</source>
        <translation>关闭（继电器 0）</translation>
    </message>
    <message>
        <source>Allumer avec minuterie (30s)</source>
        <translation>定时打开（30s）</translation>
    </message>
    <message>
        <source>Allumer une entité (light.turn_on)</source>
        <translation>打开实体（light.turn_on）</translation>
    </message>
    <message>
        <source>Éteindre une entité (light.turn_off)</source>
        <translation>关闭实体（light.turn_off）</translation>
    </message>
    <message>
        <source>Déclencher une scène</source>
        <translation>触发场景</translation>
    </message>
    <message>
        <source>Envoyer un message (webhook)</source>
        <translation>发送消息（webhook）</translation>
    </message>
    <message>
        <source>Déclencher un workflow (webhook)</source>
        <translation>触发工作流（webhook）</translation>
    </message>
    <message>
        <source>Envoyer une notification</source>
        <translation>发送通知</translation>
    </message>
    <message>
        <source>Envoyer avec titre et priorité haute</source>
        <translation>发送带标题的高优先级通知</translation>
    </message>
    <message>
        <source>Envoyer une notification simple</source>
        <translation>发送简单通知</translation>
    </message>
    <message>
        <source>Envoyer avec titre et priorité</source>
        <translation>发送带标题和优先级的通知</translation>
    </message>
    <message>
        <source>Serveur MCP (pilotage par IA)</source>
        <translation>MCP 服务器（AI 控制）</translation>
    </message>
    <message>
        <source>Activer le serveur</source>
        <translation>启用服务器</translation>
    </message>
    <message>
        <source>Port d&apos;écoute:</source>
        <translation>监听端口：</translation>
    </message>
    <message>
        <source>Localhost (127.0.0.1)</source>
        <translation>Localhost (127.0.0.1)</translation>
    </message>
    <message>
        <source>Toutes les interfaces (0.0.0.0)</source>
        <translation>所有接口（0.0.0.0）</translation>
    </message>
    <message>
        <source>Copier</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Régénérer</source>
        <translation>重新生成</translation>
    </message>
    <message>
        <source>Jeton d&apos;accès:</source>
        <translation>访问令牌：</translation>
    </message>
    <message>
        <source>Ce jeton est requis (en-tête Authorization: Bearer ...) même en localhost. Le régénérer révoque immédiatement l&apos;accès de tout client déjà configuré avec l&apos;ancien jeton.</source>
        <translation>即使在 localhost 上也需要此令牌（请求头 Authorization: Bearer ...）。重新生成会立即撤销所有使用旧令牌配置的客户端的访问权限。</translation>
    </message>
    <message>
        <source>IA / MCP</source>
        <translation>AI / MCP</translation>
    </message>
    <message>
        <source>Session coworking</source>
        <translation>协作会话</translation>
    </message>
    <message>
        <source>Démarrer une session (cette machine = hôte)</source>
        <translation>启动会话（本机 = 主机）</translation>
    </message>
    <message>
        <source>Nom de la session :</source>
        <translation>会话名称：</translation>
    </message>
    <message>
        <source>Démarrer comme hôte</source>
        <translation>作为主机启动</translation>
    </message>
    <message>
        <source>Rejoindre une session (cette machine = client)</source>
        <translation>加入会话（本机 = 客户端）</translation>
    </message>
    <message>
        <source>Sessions détectées sur le réseau :</source>
        <translation>网络上检测到的会话：</translation>
    </message>
    <message>
        <source>Recherche… ou saisissez l&apos;IP manuellement.</source>
        <translation>正在搜索… 或手动输入 IP。</translation>
    </message>
    <message>
        <source>IP :</source>
        <translation>IP：</translation>
    </message>
    <message>
        <source>Rejoindre</source>
        <translation>加入</translation>
    </message>
    <message>
        <source>Une session coworking est déjà active.</source>
        <translation>已有一个协作会话处于活动状态。</translation>
    </message>
    <message>
        <source>Fermer la session</source>
        <translation>关闭会话</translation>
    </message>
    <message>
        <source>Général</source>
        <translation>常规</translation>
    </message>
    <message>
        <source>Surfaces</source>
        <translation>投影面</translation>
    </message>
    <message>
        <source>Vidéo</source>
        <translation>视频</translation>
    </message>
    <message>
        <source>Sortant (Patch)</source>
        <translation>输出（Patch）</translation>
    </message>
    <message>
        <source>Entrant (Serveur)</source>
        <translation>输入（服务器）</translation>
    </message>
    <message>
        <source>Démarrer automatiquement avec Torvaline</source>
        <translation>随 Torvaline 自动启动</translation>
    </message>
    <message>
        <source>Sinon, comme le coworking, le serveur reste éteint tant qu&apos;il n&apos;est pas réactivé manuellement ici à chaque session.</source>
        <translation>否则，与协作功能一样，服务器将保持关闭，每次会话都需在此手动重新启用。</translation>
    </message>
    <message>
        <source>Aide : exemples de configuration (Claude, Codex...)</source>
        <translation>帮助：配置示例（Claude、Codex...）</translation>
    </message>
    <message>
        <source>Configuration client MCP</source>
        <translation>MCP 客户端配置</translation>
    </message>
    <message>
        <source>Exemples de configuration pour connecter un client MCP (IA) à cette session Torvaline. Remplacez l&apos;URL par l&apos;adresse réseau de cette machine si le client tourne sur un autre poste.</source>
        <translation>用于将 MCP 客户端（AI）连接到此 Torvaline 会话的配置示例。如果客户端运行在另一台电脑上，请将 URL 替换为本机的网络地址。</translation>
    </message>
    <message>
        <source>Pause / Resume</source>
        <translation>Pause / Resume</translation>
    </message>
    <message>
        <source>Pause générale</source>
        <translation>全部暂停</translation>
    </message>
    <message>
        <source>Tester la cue sélectionnée</source>
        <translation>测试所选 Cue</translation>
    </message>
    <message>
        <source>Annuler la dernière action</source>
        <translation>撤销上一步操作</translation>
    </message>
    <message>
        <source>Rétablir</source>
        <translation>重做</translation>
    </message>
    <message>
        <source>Tout sélectionner</source>
        <translation>全选</translation>
    </message>
    <message>
        <source>Ajouter une cue</source>
        <translation>添加 Cue</translation>
    </message>
    <message>
        <source>Afficher la Timeline</source>
        <translation>显示时间轴</translation>
    </message>
    <message>
        <source>Console de mixage</source>
        <translation>调音台</translation>
    </message>
    <message>
        <source>Moniteur Preview</source>
        <translation>预览监视器</translation>
    </message>
    <message>
        <source>Raccourcis et aide</source>
        <translation>快捷键与帮助</translation>
    </message>
    <message>
        <source>Affichage</source>
        <translation>显示</translation>
    </message>
    <message>
        <source>Les raccourcis marchent dans toutes les fenêtres, sauf celle-ci. Une touche tapée dans un champ de saisie reste au champ. Cliquer &apos;MIDI Learn&apos; puis envoyer un message CC ou Note depuis votre contrôleur.</source>
        <translation>快捷键在所有窗口中都有效，本窗口除外。在输入框中按下的键由输入框接收。点击“MIDI Learn”，然后从控制器发送 CC 或 Note 消息。</translation>
    </message>
    <message>
        <source>Clavier</source>
        <translation>键盘</translation>
    </message>
    <message>
        <source>Effacer l&apos;assignation MIDI</source>
        <translation>清除 MIDI 分配</translation>
    </message>
    <message>
        <source>Raccourci utilisé deux fois, aucune des deux actions ne partira :</source>
        <translation>快捷键被使用了两次，两个操作都不会触发：</translation>
    </message>
    <message>
        <source>Envoyer un message depuis le contrôleur MIDI pour :</source>
        <translation>从 MIDI 控制器发送消息，用于：</translation>
    </message>
    <message>
        <source>Assigné :</source>
        <translation>已分配：</translation>
    </message>
    <message>
        <source>Dans la liste des cues</source>
        <translation>在 Cue 列表中</translation>
    </message>
    <message>
        <source>Coller</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>Suppr</source>
        <translation>Del</translation>
    </message>
    <message>
        <source>Déplier / replier tous les groupes</source>
        <translation>展开 / 折叠所有编组</translation>
    </message>
    <message>
        <source>Dans la Timeline</source>
        <translation>在时间轴中</translation>
    </message>
    <message>
        <source>Cue voisine</source>
        <translation>相邻 Cue</translation>
    </message>
    <message>
        <source>Déplacer la cue</source>
        <translation>移动 Cue</translation>
    </message>
    <message>
        <source>Maj</source>
        <translation>Shift</translation>
    </message>
    <message>
        <source>Déplacer finement</source>
        <translation>精细移动</translation>
    </message>
    <message>
        <source>Première / dernière cue</source>
        <translation>第一个 / 最后一个 Cue</translation>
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
        <translation>缩放</translation>
    </message>
    <message>
        <source>Tout afficher</source>
        <translation>全部显示</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>Modifier les raccourcis...</source>
        <translation>编辑快捷键...</translation>
    </message>
    <message>
        <source>Diagnostic et support...</source>
        <translation>诊断与支持...</translation>
    </message>
    <message>
        <source>Effacer</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Seuls les périphériques choisis ici pilotent le logiciel (raccourcis MIDI, console de mixage). Si aucun n&apos;est choisi, tous les périphériques branchés sont écoutés. Un périphérique rebranché, même sur une autre prise, est repris automatiquement.</source>
        <translation>只有在此选择的设备才能控制软件（MIDI 快捷键、调音台）。如果未选择任何设备，则监听所有已连接的设备。设备重新连接后（即使插在其他接口上）会自动恢复。</translation>
    </message>
    <message>
        <source>Aucun périphérique MIDI d&apos;entrée n&apos;est ouvert.</source>
        <translation>未打开任何 MIDI 输入设备。</translation>
    </message>
    <message>
        <source>Vérifier le branchement et les périphériques choisis dans l&apos;onglet MIDI.</source>
        <translation>请检查连接以及 MIDI 选项卡中所选的设备。</translation>
    </message>
    <message>
        <source>Collaborateurs</source>
        <translation>协作者</translation>
    </message>
    <message>
        <source>Clients connectés à la session. Ajustez le niveau d&apos;accès de chacun ; le changement est immédiat.</source>
        <translation>已连接到会话的客户端。调整每个客户端的访问级别；更改立即生效。</translation>
    </message>
    <message>
        <source>Aucun client connecté.</source>
        <translation>没有已连接的客户端。</translation>
    </message>
    <message>
        <source>Routing distant (hôte)</source>
        <translation>远程路由（主机）</translation>
    </message>
    <message>
        <source>Sorties et surfaces vidéo de la machine hôte. Les modifications sont envoyées à l&apos;hôte et s&apos;appliquent pour tout le monde.</source>
        <translation>主机的输出和视频投影面。修改将发送到主机，并对所有人生效。</translation>
    </message>
    <message>
        <source>+ Sortie</source>
        <translation>+ 输出</translation>
    </message>
    <message>
        <source>Sortie sélectionnée</source>
        <translation>所选输出</translation>
    </message>
    <message>
        <source>+ Surface</source>
        <translation>+ 投影面</translation>
    </message>
    <message>
        <source>Surface sélectionnée</source>
        <translation>所选投影面</translation>
    </message>
    <message>
        <source>0 (4 coins)</source>
        <translation>0（4 角）</translation>
    </message>
    <message>
        <source>Mire (aide au réglage à distance)</source>
        <translation>测试图（辅助远程调整）</translation>
    </message>
    <message>
        <source>Sorties audio et patch de la machine hôte. Les modifications sont envoyées à l&apos;hôte et s&apos;appliquent pour tout le monde.</source>
        <translation>主机的音频输出和 Patch。修改将发送到主机，并对所有人生效。</translation>
    </message>
    <message>
        <source>Nom :</source>
        <translation>名称：</translation>
    </message>
    <message>
        <source>Interface hôte :</source>
        <translation>主机接口：</translation>
    </message>
    <message>
        <source>Canaux :</source>
        <translation>通道：</translation>
    </message>
    <message>
        <source>(Sortie par défaut du système hôte)</source>
        <translation>（主机系统默认输出）</translation>
    </message>
    <message>
        <source>Sortie Audio</source>
        <translation>音频输出</translation>
    </message>
    <message>
        <source>Patches OSC sortants et serveur entrant de la machine hôte. Les modifications sont envoyées à l&apos;hôte et s&apos;appliquent pour tout le monde.</source>
        <translation>主机的 OSC 输出 Patch 和输入服务器。修改将发送到主机，并对所有人生效。</translation>
    </message>
    <message>
        <source>Port d&apos;écoute :</source>
        <translation>监听端口：</translation>
    </message>
    <message>
        <source>Interface (hôte) :</source>
        <translation>接口（主机）：</translation>
    </message>
    <message>
        <source>Surface</source>
        <translation>投影面</translation>
    </message>
    <message>
        <source>Sorties (écrans de l&apos;hôte)</source>
        <translation>输出（主机屏幕）</translation>
    </message>
    <message>
        <source>Écran hôte :</source>
        <translation>主机屏幕：</translation>
    </message>
    <message>
        <source>Surfaces de projection</source>
        <translation>投影面</translation>
    </message>
    <message>
        <source>Sortie :</source>
        <translation>输出：</translation>
    </message>
    <message>
        <source>Warp de la surface sélectionnée</source>
        <translation>所选投影面的 Warp</translation>
    </message>
    <message>
        <source>Cols:</source>
        <translation>列：</translation>
    </message>
    <message>
        <source>Lignes:</source>
        <translation>行：</translation>
    </message>
    <message>
        <source>Sorties audio</source>
        <translation>音频输出</translation>
    </message>
    <message>
        <source>Patch (cocher pour router un canal patch vers une sortie audio de l&apos;hôte)</source>
        <translation>Patch（勾选以将 Patch 通道路由到主机的音频输出）</translation>
    </message>
    <message>
        <source>(Aucune, non assigné)</source>
        <translation>（无，未分配）</translation>
    </message>
    <message>
        <source>Écran</source>
        <translation>屏幕</translation>
    </message>
    <message>
        <source>Largeur de la sphère dans la surface de projection (100 % = pleine largeur)</source>
        <translation>球体在投影面中的宽度（100% = 全宽）</translation>
    </message>
    <message>
        <source>Hauteur de la sphère dans la surface de projection (100 % = pleine hauteur)</source>
        <translation>球体在投影面中的高度（100% = 全高）</translation>
    </message>
    <message>
        <source>Décalage horizontal de la sphère (0 = centrée)</source>
        <translation>球体水平偏移（0 = 居中）</translation>
    </message>
    <message>
        <source>Décalage vertical de la sphère (0 = centrée)</source>
        <translation>球体垂直偏移（0 = 居中）</translation>
    </message>
    <message>
        <source>Largeur :</source>
        <translation>宽度：</translation>
    </message>
    <message>
        <source>Hauteur :</source>
        <translation>高度：</translation>
    </message>
    <message>
        <source>Décalage X :</source>
        <translation>X 偏移：</translation>
    </message>
    <message>
        <source>Décalage Y :</source>
        <translation>Y 偏移：</translation>
    </message>
    <message>
        <source>Importer une conduite...</source>
        <translation>导入演出流程...</translation>
    </message>
    <message>
        <source>L&apos;import d&apos;une conduite n&apos;est pas disponible pendant une session de coworking. Fermez la session, importez, puis relancez-la.</source>
        <translation>协作会话期间无法导入演出流程。请关闭会话，导入后再重新启动会话。</translation>
    </message>
    <message>
        <source>Ce fichier n&apos;est pas une conduite QLab 5 lisible.</source>
        <translation>此文件不是可读取的 QLab 5 演出流程。</translation>
    </message>
    <message>
        <source>Médias introuvables :</source>
        <translation>找不到媒体：</translation>
    </message>
    <message>
        <source>Indiquer le dossier où ils se trouvent ?</source>
        <translation>是否指定它们所在的文件夹？</translation>
    </message>
    <message>
        <source>Dossier des médias</source>
        <translation>媒体文件夹</translation>
    </message>
    <message>
        <source>Rapport d&apos;import</source>
        <translation>导入报告</translation>
    </message>
    <message>
        <source>Importées :</source>
        <translation>已导入：</translation>
    </message>
    <message>
        <source>Partielles :</source>
        <translation>部分导入：</translation>
    </message>
    <message>
        <source>Non importées :</source>
        <translation>未导入：</translation>
    </message>
    <message>
        <source>Une cue sans équivalent est gardée désarmée, avec son numéro et son nom : la conduite garde sa numérotation.</source>
        <translation>没有对应类型的 Cue 会保留为未启用状态，并保留其编号和名称：演出流程的编号保持不变。</translation>
    </message>
    <message>
        <source>Détail</source>
        <translation>详情</translation>
    </message>
    <message>
        <source>Importée</source>
        <translation>已导入</translation>
    </message>
    <message>
        <source>Partielle</source>
        <translation>部分导入</translation>
    </message>
    <message>
        <source>Non importée</source>
        <translation>未导入</translation>
    </message>
    <message>
        <source>Média introuvable : {chemin}</source>
        <translation>找不到媒体：{chemin}</translation>
    </message>
    <message>
        <source>Surface de projection à choisir</source>
        <translation>需选择投影面</translation>
    </message>
    <message>
        <source>Fondu d&apos;entrée ou de sortie de QLab non repris</source>
        <translation>未沿用 QLab 的淡入或淡出</translation>
    </message>
    <message>
        <source>Destination réseau inconnue</source>
        <translation>未知的网络目标</translation>
    </message>
    <message>
        <source>Message OSC vide</source>
        <translation>OSC 消息为空</translation>
    </message>
    <message>
        <source>Message MIDI repris de QLab (commande {commande}, canal {canal}, {octet1}, {octet2}) : vérifier le type et la sortie MIDI</source>
        <translation>已沿用 QLab 的 MIDI 消息（命令 {commande}，通道 {canal}，{octet1}，{octet2}）：请检查类型和 MIDI 输出</translation>
    </message>
    <message>
        <source>Message MIDI de QLab non pris en charge (type {type}, commande {commande})</source>
        <translation>不支持的 QLab MIDI 消息（类型 {type}，命令 {commande}）</translation>
    </message>
    <message>
        <source>Aucun niveau ni opacité à faire varier</source>
        <translation>没有可变化的电平或不透明度</translation>
    </message>
    <message>
        <source>Cible introuvable</source>
        <translation>找不到目标</translation>
    </message>
    <message>
        <source>Note de QLab reprise en séparateur</source>
        <translation>QLab 备注已转为分隔行</translation>
    </message>
    <message>
        <source>Cue QLab « {type} » sans équivalent dans Torvaline</source>
        <translation>QLab “{type}” Cue 在 Torvaline 中没有对应类型</translation>
    </message>
    <message>
        <source>Groupe déplié : ses cues prennent sa place, un GO chacune</source>
        <translation>编组已展开：其中的 Cue 取代编组位置，每个 Cue 需一次 GO</translation>
    </message>
    <message>
        <source>Mode de groupe QLab {mode} repris en lecture enchaînée : à vérifier</source>
        <translation>QLab 编组模式 {mode} 已转为顺序播放：请检查</translation>
    </message>
    <message>
        <source>Aucun hôte assigné - la cue ne peut pas être lancée</source>
        <translation>未指定主机 - 无法运行此 Cue</translation>
    </message>
    <message>
        <source>Protocole :</source>
        <translation>协议：</translation>
    </message>
    <message>
        <source>Hôte</source>
        <translation>主机</translation>
    </message>
    <message>
        <source>Hôte :</source>
        <translation>主机：</translation>
    </message>
    <message>
        <source>Texte (UTF-8)</source>
        <translation>文本（UTF-8）</translation>
    </message>
    <message>
        <source>Hexadécimal</source>
        <translation>十六进制</translation>
    </message>
    <message>
        <source>Format du message</source>
        <translation>消息格式</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>消息</translation>
    </message>
    <message>
        <source>Message :</source>
        <translation>消息：</translation>
    </message>
    <message>
        <source>Aucune (message seul)</source>
        <translation>无（仅消息）</translation>
    </message>
    <message>
        <source>Fin de ligne ajoutée</source>
        <translation>附加行尾符</translation>
    </message>
    <message>
        <source>Fin de ligne :</source>
        <translation>行尾符：</translation>
    </message>
    <message>
        <source>Délai de connexion</source>
        <translation>连接超时</translation>
    </message>
    <message>
        <source>Délai de connexion :</source>
        <translation>连接超时：</translation>
    </message>
    <message>
        <source>Dernier envoi :</source>
        <translation>上次发送：</translation>
    </message>
    <message>
        <source>Message refusé : plus de {max} octets</source>
        <translation>消息被拒绝：超过 {max} 字节</translation>
    </message>
    <message>
        <source>Message refusé : hexadécimal invalide (chiffres 0-9 et A-F, par paires, espaces permis)</source>
        <translation>消息被拒绝：十六进制无效（数字 0-9 和 A-F，成对出现，允许空格）</translation>
    </message>
    <message>
        <source>Message refusé</source>
        <translation>消息被拒绝</translation>
    </message>
    <message>
        <source>Aucun serveur MQTT assigné - la cue ne peut pas être lancée</source>
        <translation>未指定 MQTT 服务器 - 无法运行此 Cue</translation>
    </message>
    <message>
        <source>Serveur MQTT</source>
        <translation>MQTT 服务器</translation>
    </message>
    <message>
        <source>Serveur MQTT :</source>
        <translation>MQTT 服务器：</translation>
    </message>
    <message>
        <source>Sujet</source>
        <translation>主题</translation>
    </message>
    <message>
        <source>Sujet :</source>
        <translation>主题：</translation>
    </message>
    <message>
        <source>0 : au plus une fois</source>
        <translation>0：最多一次</translation>
    </message>
    <message>
        <source>1 : au moins une fois (accusé de réception)</source>
        <translation>1：至少一次（确认接收）</translation>
    </message>
    <message>
        <source>Conserver sur le serveur (retain)</source>
        <translation>保留在服务器上（retain）</translation>
    </message>
    <message>
        <source>Sujet refusé : ni + ni # dans un sujet de publication</source>
        <translation>主题被拒绝：发布主题中不能包含 + 或 #</translation>
    </message>
    <message>
        <source>Sujet refusé : caractère nul</source>
        <translation>主题被拒绝：空字符</translation>
    </message>
    <message>
        <source>Sujet refusé : plus de {max} octets</source>
        <translation>主题被拒绝：超过 {max} 字节</translation>
    </message>
    <message>
        <source>Serveurs MQTT (brokers). Une cue MQTT choisit l&apos;un d&apos;entre eux et publie un message sur un sujet. Identifiant et mot de passe restent sur ce poste.</source>
        <translation>MQTT 服务器（Broker）。MQTT Cue 选择其中一个，并向某个主题发布消息。用户名和密码保留在本机上。</translation>
    </message>
    <message>
        <source>Modifications non enregistrées</source>
        <translation>未保存的更改</translation>
    </message>
    <message>
        <source>Le projet contient des modifications non enregistrées. Les enregistrer avant de fermer ?</source>
        <translation>项目有未保存的更改。关闭前要保存吗？</translation>
    </message>
    <message>
        <source>Ne pas enregistrer</source>
        <translation>不保存</translation>
    </message>
    <message>
        <source>Ce dossier existe déjà et n&apos;est pas vide : les fichiers de même nom y seront remplacés. Continuer ?</source>
        <translation>此文件夹已存在且不为空：同名文件将被替换。是否继续？</translation>
    </message>
    <message>
        <source>Sortie « {output} » ({device}) perdue : son coupé jusqu&apos;à son retour</source>
        <translation>输出 &quot;{output}&quot;（{device}）已断开：恢复前没有声音</translation>
    </message>
    <message>
        <source>Sortie ({device}) perdue : son coupé jusqu&apos;à son retour</source>
        <translation>输出（{device}）已断开：恢复前没有声音</translation>
    </message>
    <message>
        <source>Sortie « {output} » ({device}) : ouverture impossible</source>
        <translation>输出 &quot;{output}&quot;（{device}）：无法打开</translation>
    </message>
    <message>
        <source>Sortie ({device}) : ouverture impossible</source>
        <translation>输出（{device}）：无法打开</translation>
    </message>
    <message>
        <source>Sortie « {output} » de retour</source>
        <translation>输出 &quot;{output}&quot; 已恢复</translation>
    </message>
    <message>
        <source>Sortie ({device}) de retour</source>
        <translation>输出（{device}）已恢复</translation>
    </message>
    <message>
        <source>Alerte des sorties audio</source>
        <translation>音频输出警报</translation>
    </message>
    <message>
        <source>Le projet contient des modifications non enregistrées. Les enregistrer avant d&apos;ouvrir un autre projet ?</source>
        <translation>项目有未保存的更改。打开其他项目前要保存吗？</translation>
    </message>
    <message>
        <source>Le projet contient des modifications non enregistrées. Les enregistrer avant de créer un nouveau projet ?</source>
        <translation>项目有未保存的更改。新建项目前要保存吗？</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir « {fichier} » :
{raison}</source>
        <translation>无法打开“{fichier}”：
{raison}</translation>
    </message>
    <message>
        <source>Impossible d&apos;enregistrer « {fichier} » :
{raison}</source>
        <translation>无法保存“{fichier}”：
{raison}</translation>
    </message>
    <message>
        <source>Sauvegarde automatique de {nom} impossible : {erreur}</source>
        <translation>无法自动保存 {nom}：{erreur}</translation>
    </message>
    <message>
        <source>Lecture du fichier impossible : {erreur}</source>
        <translation>无法读取文件：{erreur}</translation>
    </message>
    <message>
        <source>Création d&apos;un fichier dans le dossier impossible : {erreur}</source>
        <translation>无法在该文件夹中创建文件：{erreur}</translation>
    </message>
    <message>
        <source>Écriture du fichier impossible : {erreur}</source>
        <translation>无法写入文件：{erreur}</translation>
    </message>
    <message>
        <source>Remplacement de l&apos;ancien fichier impossible : {erreur}</source>
        <translation>无法替换原文件：{erreur}</translation>
    </message>
    <message>
        <source>Ce n&apos;est pas un fichier ordinaire</source>
        <translation>这不是普通文件</translation>
    </message>
    <message>
        <source>Le fichier est trop grand</source>
        <translation>文件过大</translation>
    </message>
    <message>
        <source>Le chemin contient un caractère nul</source>
        <translation>路径中含有空字符</translation>
    </message>
    <message>
        <source>Le fichier n&apos;est pas un document JSON valide</source>
        <translation>该文件不是有效的 JSON 文档</translation>
    </message>
    <message>
        <source>Ce fichier n&apos;est pas un show Torvaline</source>
        <translation>该文件不是 Torvaline 演出文件</translation>
    </message>
    <message>
        <source>Ce show ne contient aucune liste de cues</source>
        <translation>该演出不含任何 Cue 列表</translation>
    </message>
    <message>
        <source>Contenu du show illisible : {detail}</source>
        <translation>无法读取演出内容：{detail}</translation>
    </message>
    <message>
        <source>Un texte du show n&apos;est pas de l&apos;UTF-8 valide</source>
        <translation>演出中有文本不是有效的 UTF-8</translation>
    </message>
    <message>
        <source>Le show ferait {taille} Mo, plus que les {max} Mo qu&apos;un show peut avoir pour se rouvrir : le fichier sur le disque n&apos;a pas été modifié</source>
        <translation>演出文件将达 {taille} MB，超过可重新打开的上限 {max} MB：磁盘上的文件未被修改</translation>
    </message>
    <message>
        <source>Le show contient {nombre} valeurs, plus que les {max} qu&apos;un show peut contenir pour se rouvrir : le fichier sur le disque n&apos;a pas été modifié</source>
        <translation>演出包含 {nombre} 个值，超过可重新打开的上限 {max} 个：磁盘上的文件未被修改</translation>
    </message>
    <message>
        <source>Le show contient {nombre} cues, plus que les {max} qu&apos;un show peut contenir pour se rouvrir : le fichier sur le disque n&apos;a pas été modifié</source>
        <translation>演出包含 {nombre} 个 cue，超过可重新打开的上限 {max} 个：磁盘上的文件未被修改</translation>
    </message>
    <message>
        <source>fichier ou dossier introuvable</source>
        <translation>找不到文件或文件夹</translation>
    </message>
    <message>
        <source>un élément du chemin n&apos;est pas un dossier</source>
        <translation>路径中有一项不是文件夹</translation>
    </message>
    <message>
        <source>permission refusée</source>
        <translation>权限不足</translation>
    </message>
    <message>
        <source>c&apos;est un dossier</source>
        <translation>这是一个文件夹</translation>
    </message>
    <message>
        <source>plus de place sur le disque</source>
        <translation>磁盘空间不足</translation>
    </message>
    <message>
        <source>disque en lecture seule</source>
        <translation>磁盘为只读</translation>
    </message>
    <message>
        <source>erreur d&apos;entrée-sortie du disque</source>
        <translation>磁盘输入/输出错误</translation>
    </message>
    <message>
        <source>fichier occupé par un autre programme</source>
        <translation>文件正被其他程序占用</translation>
    </message>
    <message>
        <source>nom de fichier trop long</source>
        <translation>文件名过长</translation>
    </message>
    <message>
        <source>trop de liens symboliques dans le chemin</source>
        <translation>路径中的符号链接过多</translation>
    </message>
    <message>
        <source>trop de fichiers ouverts</source>
        <translation>打开的文件过多</translation>
    </message>
    <message>
        <source>mémoire insuffisante</source>
        <translation>内存不足</translation>
    </message>
    <message>
        <source>erreur du système n° {code}</source>
        <translation>系统错误 {code}</translation>
    </message>
    <message>
        <source>Seul un projet qui a déjà un fichier est enregistré automatiquement ; pendant la lecture d&apos;une cue, l&apos;enregistrement attend la fin de la lecture.</source>
        <translation>只有已有文件的项目才会自动保存；有 cue 正在播放时，保存会等到播放结束。</translation>
    </message>
    <message>
        <source>Le fichier ne contient ni mot de passe ni jeton, et seul votre compte peut le lire.</source>
        <translation>该文件不包含任何密码或令牌，且只有您的账户可以读取。</translation>
    </message>
    <message>
        <source>Les réglages n&apos;ont pas pu être enregistrés : {error}</source>
        <translation>无法保存设置：{error}</translation>
    </message>
    <message>
        <source>Ce fichier change l&apos;accès aux serveurs de cette machine :</source>
        <translation>此文件会更改本机服务器的访问方式：</translation>
    </message>
    <message>
        <source>Importer sans changer les serveurs</source>
        <translation>导入但不更改服务器</translation>
    </message>
    <message>
        <source>Réglages importés.</source>
        <translation>设置已导入。</translation>
    </message>
    <message>
        <source>Valeurs ignorées (type ou plage incorrects) : {keys}</source>
        <translation>已忽略的值（类型或范围错误）：{keys}</translation>
    </message>
    <message>
        <source>Fader d&apos;executor avec fondu</source>
        <translation>带淡变的执行器推子</translation>
    </message>
    <message>
        <source>Executor</source>
        <translation>Executor</translation>
    </message>
    <message>
        <source>Durée fondu (s)</source>
        <translation>淡变时长（秒）</translation>
    </message>
    <message>
        <source>Aller à (timecode ou secondes)</source>
        <translation>跳转到（时间码或秒）</translation>
    </message>
    <message>
        <source>Timecode (HH:MM:SS:FF) ou secondes</source>
        <translation>时间码（HH:MM:SS:FF）或秒</translation>
    </message>
    <message>
        <source>Scène suivante (liste A)</source>
        <translation>下一个场景（列表 A）</translation>
    </message>
    <message>
        <source>Préparer N° de scène (étape 1/2)</source>
        <translation>准备场景编号（第 1/2 步）</translation>
    </message>
    <message>
        <source>Index de scène dans la Show</source>
        <translation>Show 中的场景索引</translation>
    </message>
    <message>
        <source>Déclencher GO sur scène préparée (étape 2/2)</source>
        <translation>在已准备的场景上触发 GO（第 2/2 步）</translation>
    </message>
    <message>
        <source>{adresse} (indisponible)</source>
        <translation>{adresse}（不可用）</translation>
    </message>
    <message>
        <source>Afficher le jeton</source>
        <translation>显示令牌</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir la mire : {raison}</source>
        <translation>无法打开测试图：{raison}</translation>
    </message>
    <message>
        <source>Fichier introuvable - la cue ne peut pas être lancée</source>
        <translation>找不到文件 - 无法运行此 Cue</translation>
    </message>
    <message>
        <source>Fichier illisible - la cue ne peut pas être lancée</source>
        <translation>无法读取文件 - 无法运行此 Cue</translation>
    </message>
    <message>
        <source>Format de fichier non pris en charge - la cue ne peut pas être lancée</source>
        <translation>不支持的文件格式 - 无法运行此 Cue</translation>
    </message>
    <message>
        <source>Surface « {surface} » : écran {n} non connecté, image envoyée sur l&apos;écran {m}</source>
        <translation>表面“{surface}”：屏幕 {n} 未连接，画面已发送到屏幕 {m}</translation>
    </message>
    <message>
        <source>Impossible de lire la vidéo « {fichier} » : {raison}</source>
        <translation>无法播放视频 &quot;{fichier}&quot;：{raison}</translation>
    </message>
    <message>
        <source>Impossible de lire le flux « {adresse} » : {raison}</source>
        <translation>无法播放流 &quot;{adresse}&quot;：{raison}</translation>
    </message>
    <message>
        <source>aucun fichier</source>
        <translation>没有文件</translation>
    </message>
    <message>
        <source>aucune fenêtre de sortie</source>
        <translation>没有输出窗口</translation>
    </message>
    <message>
        <source>adresse de flux non réseau</source>
        <translation>不是网络流地址</translation>
    </message>
    <message>
        <source>une cue vidéo n&apos;ouvre que des fichiers locaux</source>
        <translation>视频 Cue 只能打开本地文件</translation>
    </message>
    <message>
        <source>média illisible</source>
        <translation>无法读取的媒体</translation>
    </message>
    <message>
        <source>Image introuvable : {fichier}</source>
        <translation>找不到图像：{fichier}</translation>
    </message>
    <message>
        <source>Image illisible (format inconnu ou fichier endommagé) : {fichier}</source>
        <translation>无法读取图像（格式未知或文件已损坏）：{fichier}</translation>
    </message>
    <message>
        <source>Image refusée : {fichier} annonce {largeur} x {hauteur} pixels, au-delà de la limite de {limite} mégapixels</source>
        <translation>图像被拒绝：{fichier} 声称有 {largeur} x {hauteur} 像素，超出 {limite} 百万像素的上限</translation>
    </message>
    <message>
        <source>Image refusée : {fichier} pèse {taille} Mo, trop pour les pixels qu&apos;il annonce</source>
        <translation>图像被拒绝：{fichier} 大小为 {taille} MB，超出其声明像素所需</translation>
    </message>
    <message>
        <source>Image refusée : trop lourde pour les pixels qu&apos;elle annonce, ou de plus de {limite} mégapixels</source>
        <translation>图像被拒绝：相对其声明的像素过大，或超过 {limite} 百万像素</translation>
    </message>
    <message>
        <source>Texte refusé : plus de {octets} octets ou de {lignes} lignes</source>
        <translation>文本被拒绝：超过 {octets} 字节或 {lignes} 行</translation>
    </message>
    <message>
        <source>Lecture de l&apos;image interrompue : {fichier}</source>
        <translation>图像读取已中断：{fichier}</translation>
    </message>
    <message>
        <source>ouverture impossible : {raison}</source>
        <translation>无法打开：{raison}</translation>
    </message>
    <message>
        <source>le fichier n&apos;est pas une vidéo que le programme sait lire</source>
        <translation>该文件不是本程序能读取的视频</translation>
    </message>
    <message>
        <source>aucune réponse en {secondes} s</source>
        <translation>{secondes} 秒内无响应</translation>
    </message>
    <message>
        <source>aucune image dans le flux</source>
        <translation>流中没有画面</translation>
    </message>
    <message>
        <source>aucune piste image ni son</source>
        <translation>既没有画面轨道也没有声音轨道</translation>
    </message>
    <message>
        <source>FFmpeg n&apos;a pas de décodeur pour {codec}</source>
        <translation>FFmpeg 没有 {codec} 的解码器</translation>
    </message>
    <message>
        <source>décodeur {codec} inutilisable : {raison}</source>
        <translation>解码器 {codec} 无法使用：{raison}</translation>
    </message>
    <message>
        <source>aucune image reçue depuis {secondes} s</source>
        <translation>{secondes} 秒内未收到画面</translation>
    </message>
    <message>
        <source>lecture interrompue : {raison}</source>
        <translation>读取中断：{raison}</translation>
    </message>
    <message>
        <source>décodage impossible : {raison}</source>
        <translation>无法解码：{raison}</translation>
    </message>
    <message>
        <source>image {format} impossible à convertir</source>
        <translation>无法转换 {format} 图像</translation>
    </message>
    <message>
        <source>erreur du décodeur : {raison}</source>
        <translation>解码器错误：{raison}</translation>
    </message>
    <message>
        <source>erreur inconnue du décodeur</source>
        <translation>未知的解码器错误</translation>
    </message>
    <message>
        <source>adresse non prise en charge ({schema})</source>
        <translation>不支持的地址（{schema}）</translation>
    </message>
    <message>
        <source>Adresse d&apos;écoute :</source>
        <translation>监听地址：</translation>
    </message>
    <message>
        <source>Code de session :</source>
        <translation>会话代码：</translation>
    </message>
    <message>
        <source>Session hébergée : donnez ce code aux collaborateurs.</source>
        <translation>已托管会话：请将此代码告诉协作者。</translation>
    </message>
    <message>
        <source>Nouveau code</source>
        <translation>新代码</translation>
    </message>
    <message>
        <source>Les machines déjà admises gardent leur accès ; seules les prochaines connexions demandent le nouveau code.</source>
        <translation>已获准的计算机保留其访问权限；只有之后的连接需要新代码。</translation>
    </message>
    <message>
        <source>Empreinte de cet hôte : {empreinte}</source>
        <translation>本主机指纹：{empreinte}</translation>
    </message>
    <message>
        <source>Connecté à {hote}</source>
        <translation>已连接到 {hote}</translation>
    </message>
    <message>
        <source>Empreinte de l&apos;hôte : {empreinte}</source>
        <translation>主机指纹：{empreinte}</translation>
    </message>
    <message>
        <source>Empreinte de l&apos;hôte : en attente de la connexion…</source>
        <translation>主机指纹：正在等待连接…</translation>
    </message>
    <message>
        <source>Révoquer</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>Retire l&apos;accès de cette machine et ferme ses connexions ; elle devra de nouveau saisir le code de session.</source>
        <translation>撤销此计算机的访问权限并关闭其连接；它需要重新输入会话代码。</translation>
    </message>
    <message>
        <source>Donne le contrôle complet du spectacle et des appareils de cette machine.</source>
        <translation>授予此计算机对演出和设备的完全控制权。</translation>
    </message>
    <message>
        <source>Lecture seule : votre niveau d&apos;accès ne permet pas de modifier le routage de l&apos;hôte.</source>
        <translation>只读：您的访问级别不允许修改主机的路由。</translation>
    </message>
    <message>
        <source>(inconnu : %1)</source>
        <translation>（未知：%1）</translation>
    </message>
    <message>
        <source>Supprimer la sortie « %1 » de la machine hôte ?</source>
        <translation>从主机删除输出“%1”？</translation>
    </message>
    <message>
        <source>Surfaces placées sur cette sortie : %1</source>
        <translation>位于此输出上的表面：%1</translation>
    </message>
    <message>
        <source>Supprimer la sortie</source>
        <translation>删除输出</translation>
    </message>
    <message>
        <source>Supprimer la surface</source>
        <translation>删除表面</translation>
    </message>
    <message>
        <source>Supprimer la surface « %1 » de la machine hôte ?</source>
        <translation>从主机删除表面“%1”？</translation>
    </message>
    <message>
        <source>Supprimer la sortie audio</source>
        <translation>删除音频输出</translation>
    </message>
    <message>
        <source>Supprimer la sortie audio « %1 » de la machine hôte ? Le patch ne l&apos;utilisera plus.</source>
        <translation>从主机删除音频输出“%1”？跳线将不再使用它。</translation>
    </message>
    <message>
        <source>Saisir une nouvelle valeur pour remplacer celle de l&apos;hôte. Elle est envoyée chiffrée à l&apos;hôte et n&apos;est pas conservée sur cette machine. Laissé vide, la valeur de l&apos;hôte est conservée. Elle ne s&apos;efface que sur la machine hôte.</source>
        <translation>输入新值以替换主机上的值。该值加密发送到主机，不会保存在本机。留空则保留主机上的值。只能在主机上清除该值。</translation>
    </message>
    <message>
        <source>Port invalide : un nombre entier de 1 à 65535. Rien n&apos;a été envoyé.</source>
        <translation>端口无效：应为 1 到 65535 之间的整数。未发送任何内容。</translation>
    </message>
    <message>
        <source>Autoriser l&apos;assistant à piloter la lecture (GO, stop, pause)</source>
        <translation>允许助手控制播放（GO、停止、暂停）</translation>
    </message>
    <message>
        <source>Sans cette case, l&apos;assistant peut lire et modifier la conduite mais ne peut rien lancer ni arrêter sur scène.</source>
        <translation>不勾选此项时，助手可以读取和修改演出流程，但无法在舞台上启动或停止任何内容。</translation>
    </message>
    <message>
        <source>Assistant : {outil} {cue}</source>
        <translation>助手：{outil} {cue}</translation>
    </message>
    <message>
        <source>Média trouvé sous un nom qui ne diffère que par la casse : {chemin}</source>
        <translation>找到的媒体文件名仅大小写不同：{chemin}</translation>
    </message>
    <message>
        <source>Nombre de lectures QLab {nombre} ramené à {limite}</source>
        <translation>QLab 播放次数 {nombre} 已降为 {limite}</translation>
    </message>
    <message>
        <source>⏳</source>
        <translation>⏳</translation>
    </message>
    <message>
        <source>Aperçu seul (rien sur les écrans)</source>
        <translation>仅预览（屏幕上不显示）</translation>
    </message>
    <message>
        <source>Les cues lancées ensuite ne s&apos;affichent que dans ce moniteur, pas sur les écrans (répétition)</source>
        <translation>此后启动的提示只在此监视器中显示，不在屏幕上显示（排练）</translation>
    </message>
    <message>
        <source>⚠ Surface de taille nulle</source>
        <translation>⚠ 表面尺寸为零</translation>
    </message>
    <message>
        <source>⚠ Fenêtres impossibles à composer : {n}</source>
        <translation>⚠ 无法合成的窗口：{n}</translation>
    </message>
    <message>
        <source>⚠ Source absente des réglages</source>
        <translation>⚠ 设置中已无此来源</translation>
    </message>
    <message>
        <source>Valeur MIDI de QLab {valeur} ramenée à {limite}</source>
        <translation>QLab MIDI 值 {valeur} 已调整为 {limite}</translation>
    </message>
    <message>
        <source>... et {n} autres</source>
        <translation>... 以及另外 {n} 个</translation>
    </message>
    <message>
        <source>Torvaline peut envoyer une fois par jour des statistiques d&apos;usage anonymes : version, système, langue et familles de fonctions utilisées, sans nom ni contenu de spectacle. Les autoriser ?</source>
        <translation>Torvaline 可以每天发送一次匿名使用统计：版本、系统、语言和所用功能类别，不含演出名称或内容。是否允许？</translation>
    </message>
    <message>
        <source>Voir le contenu</source>
        <translation>查看内容</translation>
    </message>
    <message>
        <source>Contenu des statistiques d&apos;usage</source>
        <translation>使用统计内容</translation>
    </message>
    <message>
        <source>Modification refusée : liaison avec l&apos;hôte coupée</source>
        <translation>修改被拒绝：与主机的连接已断开</translation>
    </message>
    <message>
        <source>Commande refusée : liaison avec l&apos;hôte coupée</source>
        <translation>命令被拒绝：与主机的连接已断开</translation>
    </message>
    <message>
        <source>Modification refusée : accès {niveau}</source>
        <translation>修改被拒绝：{niveau} 权限</translation>
    </message>
    <message>
        <source>Commande refusée : accès {niveau}</source>
        <translation>命令被拒绝：{niveau} 权限</translation>
    </message>
    <message>
        <source>Ajout refusé : des groupes seraient imbriqués sur plus de {max} niveaux</source>
        <translation>未添加：组的嵌套将超过 {max} 层</translation>
    </message>
    <message>
        <source>Ajout refusé : le show passerait les {max} cues qu&apos;il peut contenir</source>
        <translation>未添加：节目将超过其可容纳的 {max} 个 cue</translation>
    </message>
    <message>
        <source>Plafond de {limite} cues du show atteint : cette cue et toutes les suivantes ne sont pas reprises</source>
        <translation>已达到节目 {limite} 个 Cue 的上限：此 Cue 及其后所有 Cue 均未导入</translation>
    </message>
    <message>
        <source>Groupes imbriqués sur plus de {limite} niveaux : les cues de ce groupe ne sont pas reprises</source>
        <translation>编组嵌套超过 {limite} 层：此编组中的 Cue 未导入</translation>
    </message>
    <message>
        <source>Nom de plus de {limite} caractères, coupé</source>
        <translation>名称超过 {limite} 个字符，已截断</translation>
    </message>
    <message>
        <source>Numéro de plus de {limite} caractères, coupé</source>
        <translation>编号超过 {limite} 个字符，已截断</translation>
    </message>
    <message>
        <source>Notes de plus de {limite} caractères, coupées</source>
        <translation>备注超过 {limite} 个字符，已截断</translation>
    </message>
    <message>
        <source>Géométrie vidéo de QLab non reprise : {champs}</source>
        <translation>未沿用 QLab 视频几何设置：{champs}</translation>
    </message>
    <message>
        <source>Les cues qu&apos;elle contient ne sont pas reprises</source>
        <translation>其中包含的 Cue 未导入</translation>
    </message>
    <message>
        <source>Erreur inconnue.</source>
        <translation>未知错误。</translation>
    </message>
    <message>
        <source>La conduite n&apos;a pas pu être convertie.</source>
        <translation>无法转换该演出流程。</translation>
    </message>
    <message>
        <source>« {name} » ({machine}, adresse {address}) souhaite rejoindre la session.
Quel niveau d&apos;accès lui accorder ?</source>
        <translation>“{name}”（{machine}，地址 {address}）请求加入会话。
授予其哪种访问级别？</translation>
    </message>
    <message>
        <source>Machines appairées avec cet hôte, connectées ou non. Ajustez le niveau d&apos;accès de chacune ; le changement est immédiat.</source>
        <translation>与此主机配对的计算机（无论是否已连接）。调整每台计算机的访问级别；更改立即生效。</translation>
    </message>
    <message>
        <source>Aucune machine appairée.</source>
        <translation>没有已配对的计算机。</translation>
    </message>
    <message>
        <source>Connectée</source>
        <translation>已连接</translation>
    </message>
    <message>
        <source>Hors ligne, dernier contact le {date}</source>
        <translation>离线，最后联系于 {date}</translation>
    </message>
    <message>
        <source>Hors ligne, dernier contact inconnu</source>
        <translation>离线，最后联系时间未知</translation>
    </message>
    <message>
        <source>Coworking : l&apos;hôte refuse pour l&apos;instant les appairages depuis cette adresse (trop de codes faux) ; nouvel essai automatique</source>
        <translation>协作：主机暂时拒绝来自此地址的配对（错误代码过多）；将自动重试</translation>
    </message>
    <message>
        <source>Cocher cette case donne votre accord à l&apos;envoi ; la décocher le retire.</source>
        <translation>勾选此框即表示您同意发送；取消勾选即撤回同意。</translation>
    </message>
    <message>
        <source>Comportement Stop All</source>
        <translation>Stop All 行为</translation>
    </message>
    <message>
        <source>Afficher / Masquer l&apos;inspector</source>
        <translation>显示 / 隐藏检查器</translation>
    </message>
    <message>
        <source>Le système n&apos;a pas pu ouvrir le dossier des journaux. Il se trouve ici :</source>
        <translation>系统无法打开日志文件夹。它位于：</translation>
    </message>
    <message>
        <source>Fichier créé sur le Bureau :
{name}

Envoyez-le en pièce jointe à {adresse} en décrivant le problème rencontré.</source>
        <translation>文件已创建在桌面上：
{name}

请将其作为附件发送至 {adresse}，并描述遇到的问题。</translation>
    </message>
    <message>
        <source>Fichier créé sur le Bureau :
{name}

Joignez-le à votre demande d&apos;aide en décrivant le problème rencontré.</source>
        <translation>文件已创建在桌面上：
{name}

请将其附在您的求助请求中，并描述遇到的问题。</translation>
    </message>
    <message>
        <source>Cue {type}</source>
        <translation>{type} Cue</translation>
    </message>
    <message>
        <source>Flux</source>
        <translation>流</translation>
    </message>
    <message>
        <source>Fondu</source>
        <translation>淡变</translation>
    </message>
    <message>
        <source>Attente</source>
        <translation>等待</translation>
    </message>
    <message>
        <source>Aller à</source>
        <translation>跳转</translation>
    </message>
    <message>
        <source>Séparateur</source>
        <translation>分隔符</translation>
    </message>
    <message>
        <source>Enregistré : {chemin}</source>
        <translation>已保存：{chemin}</translation>
    </message>
    <message>
        <source>Coworking : {action} indisponible en mode client</source>
        <translation>协作：客户端模式下无法{action}</translation>
    </message>
    <message>
        <source>nouveau projet</source>
        <translation>新建项目</translation>
    </message>
    <message>
        <source>ouvrir un projet</source>
        <translation>打开项目</translation>
    </message>
    <message>
        <source>importer des sous-titres</source>
        <translation>导入字幕</translation>
    </message>
    <message>
        <source>annuler</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>rétablir</source>
        <translation>重做</translation>
    </message>
    <message>
        <source>Serveur MCP : {erreur}</source>
        <translation>MCP 服务器：{erreur}</translation>
    </message>
    <message>
        <source>Serveur MCP : en écoute sur {adresse}</source>
        <translation>MCP 服务器：正在 {adresse} 上监听</translation>
    </message>
    <message>
        <source>Création :</source>
        <translation>正在创建：</translation>
    </message>
    <message>
        <source>Bundle créé :</source>
        <translation>已创建打包：</translation>
    </message>
    <message>
        <source>Bouge un contrôleur MIDI pour {canal}...</source>
        <translation>请移动一个 MIDI 控制器以分配给 {canal}...</translation>
    </message>
    <message>
        <source>CC{numero} assigné ✓</source>
        <translation>CC{numero} 已分配 ✓</translation>
    </message>
    <message>
        <source>données illisibles : fichier endommagé ou format inconnu</source>
        <translation>无法读取的数据：文件已损坏或格式未知</translation>
    </message>
    <message>
        <source>fin du fichier atteinte trop tôt</source>
        <translation>过早到达文件末尾</translation>
    </message>
    <message>
        <source>aucun décodeur pour ce format</source>
        <translation>没有此格式的解码器</translation>
    </message>
    <message>
        <source>format de fichier inconnu</source>
        <translation>未知的文件格式</translation>
    </message>
    <message>
        <source>type d&apos;adresse non pris en charge</source>
        <translation>不支持的地址类型</translation>
    </message>
    <message>
        <source>flux introuvable</source>
        <translation>找不到流</translation>
    </message>
    <message>
        <source>accès refusé par le serveur (401)</source>
        <translation>服务器拒绝访问 (401)</translation>
    </message>
    <message>
        <source>accès refusé par le serveur (403)</source>
        <translation>服务器拒绝访问 (403)</translation>
    </message>
    <message>
        <source>introuvable sur le serveur (404)</source>
        <translation>服务器上找不到 (404)</translation>
    </message>
    <message>
        <source>erreur inconnue</source>
        <translation>未知错误</translation>
    </message>
    <message>
        <source>connexion refusée</source>
        <translation>连接被拒绝</translation>
    </message>
    <message>
        <source>délai de connexion dépassé</source>
        <translation>连接超时</translation>
    </message>
    <message>
        <source>connexion coupée par l&apos;autre machine</source>
        <translation>连接被另一台机器重置</translation>
    </message>
    <message>
        <source>réseau inaccessible</source>
        <translation>网络不可达</translation>
    </message>
    <message>
        <source>machine inaccessible</source>
        <translation>主机不可达</translation>
    </message>
    <message>
        <source>Dossier</source>
        <translation>文件夹</translation>
    </message>
    <message>
        <source>Lecteur</source>
        <translation>驱动器</translation>
    </message>
    <message>
        <source>Raccourci</source>
        <translation>快捷方式</translation>
    </message>
    <message>
        <source>Inconnu</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>{largeur} x {hauteur} pixels, au-delà de la limite de {limite} mégapixels</source>
        <translation>{largeur} x {hauteur} 像素，超出 {limite} 百万像素的上限</translation>
    </message>
    <message>
        <source>La vidéo « {fichier} » n&apos;a aucune image : seul son son est joué</source>
        <translation>视频 &quot;{fichier}&quot; 没有画面：只播放声音</translation>
    </message>
    <message>
        <source>Coworking HÔTE : en écoute sur {adresse}:{port}</source>
        <translation>协作主机：正在 {adresse}:{port} 上监听</translation>
    </message>
    <message>
        <source>Serveur coworking arrêté : {raison}</source>
        <translation>协作服务器已停止：{raison}</translation>
    </message>
    <message>
        <source>Impossible d&apos;héberger la session sur le port {port} : {raison}</source>
        <translation>无法在端口 {port} 上托管会话：{raison}</translation>
    </message>
    <message>
        <source>En écoute sur le port {port}</source>
        <translation>正在端口 {port} 上监听</translation>
    </message>
    <message>
        <source>Ouverture du port {port}…</source>
        <translation>正在打开端口 {port}…</translation>
    </message>
    <message>
        <source>Réessayer sur ce port</source>
        <translation>在此端口上重试</translation>
    </message>
    <message>
        <source>Coworking : la demande de {nom} n&apos;attend plus de réponse</source>
        <translation>协作：{nom} 的请求已不再等待答复</translation>
    </message>
    <message>
        <source>Coworking : %1 reconnecté (%2)</source>
        <translation>协作：%1 已重新连接（%2）</translation>
    </message>
    <message>
        <source>Coworking : réponse pour %1 arrivée trop tard, ignorée</source>
        <translation>协作：对 %1 的答复来得太晚，已忽略</translation>
    </message>
    <message>
        <source>Coworking : %1 admis (%2)</source>
        <translation>协作：已接纳 %1（%2）</translation>
    </message>
    <message>
        <source>Coworking : %1 refusé</source>
        <translation>协作：已拒绝 %1</translation>
    </message>
    <message>
        <source>Coworking : %1 connecté (%2)</source>
        <translation>协作：%1 已连接（%2）</translation>
    </message>
    <message>
        <source>Coworking : %1 déconnecté</source>
        <translation>协作：%1 已断开</translation>
    </message>
    <message>
        <source>Coworking : accès de %1 révoqué</source>
        <translation>协作：已撤销 %1 的访问权限</translation>
    </message>
    <message>
        <source>Coworking : identité de l&apos;hôte indisponible (%1)</source>
        <translation>协作：主机身份不可用（%1）</translation>
    </message>
    <message>
        <source>Coworking : %1</source>
        <translation>协作：%1</translation>
    </message>
    <message>
        <source>Coworking : action &apos;%1&apos; refusée pour %2 (permission)</source>
        <translation>协作：已拒绝 %2 的操作“%1”（权限）</translation>
    </message>
    <message>
        <source>Coworking CLIENT : connecté à %1:%2</source>
        <translation>协作客户端：已连接到 %1:%2</translation>
    </message>
    <message>
        <source>Coworking : arrêté</source>
        <translation>协作：已停止</translation>
    </message>
    <message>
        <source>Coworking : déconnecté (%1)</source>
        <translation>协作：已断开（%1）</translation>
    </message>
    <message>
        <source>Coworking : hôte vérifié, empreinte %1</source>
        <translation>协作：主机已验证，指纹 %1</translation>
    </message>
    <message>
        <source>Coworking : l&apos;hôte %1 n&apos;a pas prouvé le code de session, connexion abandonnée</source>
        <translation>协作：主机 %1 未能证明会话代码，已放弃连接</translation>
    </message>
    <message>
        <source>Coworking : hôte inconnu (%1), saisissez le code de session</source>
        <translation>协作：未知主机（%1），请输入会话代码</translation>
    </message>
    <message>
        <source>Coworking : accès %1</source>
        <translation>协作：访问级别 %1</translation>
    </message>
    <message>
        <source>Coworking : action &apos;%1&apos; refusée pour %2 (%3)</source>
        <translation>协作：已拒绝 %2 的操作“%1”（%3）</translation>
    </message>
    <message>
        <source>Coworking : routing mis à jour (%1)</source>
        <translation>协作：路由已更新（%1）</translation>
    </message>
    <message>
        <source>Coworking : réglages non enregistrés (%1)</source>
        <translation>协作：设置未保存（%1）</translation>
    </message>
    <message>
        <source>Coworking : mire impossible sur &apos;%1&apos;</source>
        <translation>协作：无法在“%1”上显示测试图</translation>
    </message>
    <message>
        <source>Coworking : mire lancée sur &apos;%1&apos; (demande distante)</source>
        <translation>协作：已在“%1”上启动测试图（远程请求）</translation>
    </message>
    <message>
        <source>Coworking : mire arrêtée sur &apos;%1&apos; (demande distante)</source>
        <translation>协作：已在“%1”上停止测试图（远程请求）</translation>
    </message>
    <message>
        <source>Coworking : demande d&apos;asset refusée (fichier hors projet)</source>
        <translation>协作：已拒绝资源请求（文件不在项目内）</translation>
    </message>
    <message>
        <source>Client coworking arrêté : %1</source>
        <translation>协作客户端已停止：%1</translation>
    </message>
    <message>
        <source>L&apos;hôte a refusé la modification (%1) ; ses valeurs sont rétablies dans la fenêtre.</source>
        <translation>主机拒绝了此更改（%1）；窗口中已恢复主机的值。</translation>
    </message>
    <message>
        <source>Indisponible avec l&apos;accès {niveau}</source>
        <translation>{niveau} 权限下不可用</translation>
    </message>
    <message>
        <source>  +{n} de plus…</source>
        <translation>  还有 {n} 个…</translation>
    </message>
    <message>
        <source>  + Cue :  </source>
        <translation>  + Cue：  </translation>
    </message>
    <message>
        <source>Manuel (host / adresse directe)</source>
        <translation>手动（主机 / 直接地址）</translation>
    </message>
    <message>
        <source>Args :</source>
        <translation>参数：</translation>
    </message>
    <message>
        <source>Host :</source>
        <translation>主机：</translation>
    </message>
    <message>
        <source>Adresse :</source>
        <translation>地址：</translation>
    </message>
    <message>
        <source>Position X/Y :</source>
        <translation>位置 X/Y：</translation>
    </message>
    <message>
        <source>Rotation X/Y/Z :</source>
        <translation>旋转 X/Y/Z：</translation>
    </message>
    <message>
        <source>QoS :</source>
        <translation>QoS：</translation>
    </message>
    <message>
        <source>Scale W×H:</source>
        <translation>缩放 W×H：</translation>
    </message>
    <message>
        <source>Canal {n} :</source>
        <translation>通道 {n}：</translation>
    </message>
    <message>
        <source>Ch {n}  (ex: Face L, Retour, Sub...)</source>
        <translation>Ch {n}  （例如：Front L、返听、Sub...）</translation>
    </message>
    <message>
        <source>Sortie {n} :</source>
        <translation>输出 {n}：</translation>
    </message>
    <message>
        <source>OK - Message test envoyé → {adresse}</source>
        <translation>OK - 测试消息已发送 → {adresse}</translation>
    </message>
    <message>
        <source>Ouvrir projet</source>
        <translation>打开项目</translation>
    </message>
    <message>
        <source>Emplacement du bundle</source>
        <translation>打包位置</translation>
    </message>
    <message>
        <source>Aucune vidéo</source>
        <translation>无视频</translation>
    </message>
    <message>
        <source>{nom} (copie)</source>
        <translation>{nom}（副本）</translation>
    </message>
    <message>
        <source>Médias</source>
        <translation>媒体</translation>
    </message>
    <message>
        <source>Sortie LR</source>
        <translation>LR 输出</translation>
    </message>
    <message>
        <source>Écran par défaut</source>
        <translation>默认屏幕</translation>
    </message>
    <message>
        <source>Surface principale</source>
        <translation>主投影面</translation>
    </message>
    <message>
        <source>Stop Preview</source>
        <translation>停止预览</translation>
    </message>
    <message>
        <source>Reset points</source>
        <translation>重置点</translation>
    </message>
    <message>
        <source>Lier Ch {i} et Ch {n}</source>
        <translation>链接 Ch {i} 和 Ch {n}</translation>
    </message>
    <message>
        <source>Le fichier n&apos;est pas un document JSON valide : ligne {ligne}, colonne {colonne} ({raison})</source>
        <translation>该文件不是有效的 JSON 文档：第 {ligne} 行，第 {colonne} 列（{raison}）</translation>
    </message>
    <message>
        <source>texte en trop après la valeur</source>
        <translation>值后面有多余的文本</translation>
    </message>
    <message>
        <source>valeur inconnue</source>
        <translation>未知的值</translation>
    </message>
    <message>
        <source>valeur attendue, fin du texte</source>
        <translation>此处应为值，但文本已结束</translation>
    </message>
    <message>
        <source>valeur attendue</source>
        <translation>此处应为值</translation>
    </message>
    <message>
        <source>imbrication trop profonde</source>
        <translation>嵌套过深</translation>
    </message>
    <message>
        <source>clé attendue</source>
        <translation>此处应为键</translation>
    </message>
    <message>
        <source>« : » attendu</source>
        <translation>此处应为“:”</translation>
    </message>
    <message>
        <source>« , » ou « } » attendu</source>
        <translation>此处应为“,”或“}”</translation>
    </message>
    <message>
        <source>« , » ou « ] » attendu</source>
        <translation>此处应为“,”或“]”</translation>
    </message>
    <message>
        <source>échappement \u incomplet</source>
        <translation>不完整的 \u 转义</translation>
    </message>
    <message>
        <source>échappement \u invalide</source>
        <translation>无效的 \u 转义</translation>
    </message>
    <message>
        <source>texte UTF-8 invalide</source>
        <translation>无效的 UTF-8 文本</translation>
    </message>
    <message>
        <source>texte non terminé</source>
        <translation>未结束的文本</translation>
    </message>
    <message>
        <source>caractère de contrôle dans un texte</source>
        <translation>文本中有控制字符</translation>
    </message>
    <message>
        <source>demi-caractère UTF-16 isolé</source>
        <translation>孤立的 UTF-16 代理项</translation>
    </message>
    <message>
        <source>échappement inconnu</source>
        <translation>未知的转义</translation>
    </message>
    <message>
        <source>nombre invalide</source>
        <translation>无效的数字</translation>
    </message>
    <message>
        <source>nombre trop grand</source>
        <translation>数字过大</translation>
    </message>
    <message>
        <source>{nombre} textes de ce show dépassaient leur longueur maximale et ont été coupés à l&apos;ouverture. Le show les gardera coupés quand il sera enregistré :</source>
        <translation>此节目中有 {nombre} 段文本超过最大长度，打开时已被截断。保存节目时将保持截断后的内容：</translation>
    </message>
    <message>
        <source>{cue} : « {champ} » coupé à {limite} octets</source>
        <translation>{cue}：“{champ}”被截断为 {limite} 字节</translation>
    </message>
    <message>
        <source>{cue} : « {champ} » coupé à {limite} éléments</source>
        <translation>{cue}：“{champ}”被截断为 {limite} 项</translation>
    </message>
    <message>
        <source>{cue} : « {champ} » coupé à {limite} caractères</source>
        <translation>{cue}：“{champ}”被截断为 {limite} 个字符</translation>
    </message>
    <message>
        <source>Textes coupés</source>
        <translation>已截断的文本</translation>
    </message>
    <message>
        <source>Adresse OSC de plus de {limite} caractères, coupée</source>
        <translation>OSC 地址超过 {limite} 个字符，已截断</translation>
    </message>
    <message>
        <source>Message OSC coupé à {nombre} arguments de {limite} caractères au plus</source>
        <translation>OSC 消息已截断为 {nombre} 个参数，每个最多 {limite} 个字符</translation>
    </message>
    <message>
        <source>Nom de liste de plus de {limite} caractères, coupé</source>
        <translation>列表名称超过 {limite} 个字符，已截断</translation>
    </message>
    <message>
        <source>Aucun numéro après « {precedent} » ne tient en {limite} caractères : cue laissée sans numéro</source>
        <translation>“{precedent}”之后的编号都超过 {limite} 个字符：该 Cue 未编号</translation>
    </message>
    <message>
        <source>Taille maximale d&apos;un show ({limite} Mo) atteinte : cette cue et toutes les suivantes ne sont pas reprises</source>
        <translation>已达到节目的最大大小（{limite} MB）：此 Cue 及其后所有 Cue 均未导入</translation>
    </message>
    <message>
        <source>{champ} : un collaborateur a mis « {valeur} »</source>
        <translation>{champ}：协作者设为“{valeur}”</translation>
    </message>
    <message>
        <source>Votre saisie est gardée : Appliquer l&apos;enregistre, Annuler reprend la sienne.</source>
        <translation>您的输入已保留：应用即保存，取消则采用协作者的值。</translation>
    </message>
    <message>
        <source>Un collaborateur a changé aussi des champs que vous modifiez ; vos valeurs, marquées d&apos;un point orange, sont gardées : Appliquer les enregistre, Annuler reprend les siennes.</source>
        <translation>协作者也更改了您正在编辑的字段；您的值（以橙色圆点标记）已保留：应用即保存，取消则采用协作者的值。</translation>
    </message>
    <message>
        <source>Valeur refusée : l&apos;hôte accepte de {min} à {max}. Rien n&apos;a été envoyé.</source>
        <translation>值被拒绝：主机接受 {min} 到 {max}。未发送任何内容。</translation>
    </message>
    <message>
        <source>Modification refusée par l&apos;hôte ({raison}) : {modification}</source>
        <translation>主机拒绝了修改（{raison}）：{modification}</translation>
    </message>
    <message>
        <source>Non transmis à l&apos;hôte, à refaire si besoin : {modification}</source>
        <translation>未传送到主机，如有需要请重做：{modification}</translation>
    </message>
    <message>
        <source>{n} modification(s) en attente de l&apos;hôte, renvoyée(s) à la reconnexion</source>
        <translation>{n} 项修改等待主机确认，重新连接后再次发送</translation>
    </message>
    <message>
        <source>modification de « {nom} »</source>
        <translation>修改“{nom}”</translation>
    </message>
    <message>
        <source>ajout de « {nom} »</source>
        <translation>添加“{nom}”</translation>
    </message>
    <message>
        <source>suppression de « {nom} »</source>
        <translation>删除“{nom}”</translation>
    </message>
    <message>
        <source>opération {type}</source>
        <translation>操作 {type}</translation>
    </message>
    <message>
        <source>Sans réponse de l&apos;hôte à la fermeture de la session : {modification}</source>
        <translation>关闭会话时主机未回应：{modification}</translation>
    </message>
    <message>
        <source>Révoquer l&apos;accès</source>
        <translation>撤销访问权限</translation>
    </message>
    <message>
        <source>Révoquer l&apos;accès de « {nom} » ? Ses connexions sont fermées tout de suite ; cette machine devra de nouveau saisir le code de session.</source>
        <translation>撤销“{nom}”的访问权限？其连接将立即关闭；这台机器需要重新输入会话代码。</translation>
    </message>
    <message>
        <source>L&apos;hôte a fermé la session.</source>
        <translation>主机已关闭会话。</translation>
    </message>
    <message>
        <source>L&apos;hôte a refusé cette machine. Rouvrez la session pour demander de nouveau l&apos;accès.</source>
        <translation>主机拒绝了这台机器。请重新打开会话以再次请求访问。</translation>
    </message>
    <message>
        <source>L&apos;hôte n&apos;a pas répondu à temps. Rouvrez la session pour demander de nouveau l&apos;accès.</source>
        <translation>主机未及时回应。请重新打开会话以再次请求访问。</translation>
    </message>
    <message>
        <source>Contrôle (GO/Stop) : votre niveau d&apos;accès ne permet pas de modifier le routage de l&apos;hôte.</source>
        <translation>控制（GO/Stop）：您的访问级别不允许修改主机的路由。</translation>
    </message>
    <message>
        <source>Coworking : {commande} pas encore confirmée par l&apos;hôte, liaison peut-être bloquée</source>
        <translation>协作：主机尚未确认 {commande}，连接可能已阻塞</translation>
    </message>
    <message>
        <source>Non joué : {commande} reçue par l&apos;hôte avec {n} s de retard</source>
        <translation>未执行：{commande} 到达主机时已延迟 {n} 秒</translation>
    </message>
    <message>
        <source>Exécuté avec retard : {commande} reçue par l&apos;hôte avec {n} s de retard</source>
        <translation>延迟执行：{commande} 到达主机时已延迟 {n} 秒</translation>
    </message>
</context>
</TS>
