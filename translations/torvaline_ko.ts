<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="fr">
<context>
    <name>tvx::i18n</name>
    <message>
        <source>Port MIDI local</source>
        <translation>로컬 MIDI 포트</translation>
    </message>
    <message>
        <source>Console réseau (TCP)</source>
        <translation>네트워크 콘솔 (TCP)</translation>
    </message>
    <message>
        <source>Transport:</source>
        <translation>전송 방식:</translation>
    </message>
    <message>
        <source>(aucun port MIDI)</source>
        <translation>(MIDI 포트 없음)</translation>
    </message>
    <message>
        <source>(manuel - IP/port direct)</source>
        <translation>(수동 - IP/포트 직접 입력)</translation>
    </message>
    <message>
        <source>Console MIDI</source>
        <translation>MIDI 콘솔</translation>
    </message>
    <message>
        <source>Patch:</source>
        <translation>패치:</translation>
    </message>
    <message>
        <source>IP console:</source>
        <translation>콘솔 IP:</translation>
    </message>
    <message>
        <source>Port TCP:</source>
        <translation>TCP 포트:</translation>
    </message>
    <message>
        <source>Banque MIDI (facultatif)</source>
        <translation>MIDI 뱅크 (선택 사항)</translation>
    </message>
    <message>
        <source>(manuel - messages bruts)</source>
        <translation>(수동 - 원시 메시지)</translation>
    </message>
    <message>
        <source>Banque:</source>
        <translation>뱅크:</translation>
    </message>
    <message>
        <source>Commande:</source>
        <translation>명령:</translation>
    </message>
    <message>
        <source>SysEx invalide</source>
        <translation>잘못된 SysEx</translation>
    </message>
    <message>
        <source>Consoles MIDI pilotables sur TCP : Allen &amp; Heath (SQ, dLive, Avantis), Yamaha (CL/QL/TF/Rivage via RCP), DiGiCo. Une cue MIDI peut cibler l&apos;un de ces patches, ou saisir une IP et un port en direct.</source>
        <translation>TCP로 제어 가능한 MIDI 콘솔: Allen &amp; Heath (SQ, dLive, Avantis), Yamaha (CL/QL/TF/Rivage, RCP 경유), DiGiCo. MIDI cue는 이 패치 중 하나를 대상으로 하거나 IP와 포트를 직접 입력할 수 있습니다.</translation>
    </message>
    <message>
        <source>MIDI TCP</source>
        <translation>MIDI TCP</translation>
    </message>
    <message>
        <source>Rappeler un preset</source>
        <translation>프리셋 불러오기</translation>
    </message>
    <message>
        <source>Enregistrer un preset</source>
        <translation>프리셋 저장</translation>
    </message>
    <message>
        <source>Déplacement continu (pan/tilt/zoom)</source>
        <translation>연속 이동 (팬/틸트/줌)</translation>
    </message>
    <message>
        <source>Logiciel de régie</source>
        <translation>운영 소프트웨어</translation>
    </message>
    <message>
        <source>Console son</source>
        <translation>음향 콘솔</translation>
    </message>
    <message>
        <source>Console lumière</source>
        <translation>조명 콘솔</translation>
    </message>
    <message>
        <source>Serveur vidéo / mapping</source>
        <translation>미디어 서버 / 매핑</translation>
    </message>
    <message>
        <source>Logiciel de spectacle</source>
        <translation>공연 소프트웨어</translation>
    </message>
    <message>
        <source>Veille</source>
        <translation>대기</translation>
    </message>
    <message>
        <source>Allumé</source>
        <translation>켜짐</translation>
    </message>
    <message>
        <source>En refroidissement</source>
        <translation>냉각 중</translation>
    </message>
    <message>
        <source>En préchauffage</source>
        <translation>예열 중</translation>
    </message>
    <message>
        <source>Vidéo coupée</source>
        <translation>비디오 차단됨</translation>
    </message>
    <message>
        <source>Audio coupé</source>
        <translation>오디오 차단됨</translation>
    </message>
    <message>
        <source>Vidéo + audio coupés</source>
        <translation>비디오 + 오디오 차단됨</translation>
    </message>
    <message>
        <source>Rien coupé</source>
        <translation>차단 없음</translation>
    </message>
    <message>
        <source>Ventilateur</source>
        <translation>팬</translation>
    </message>
    <message>
        <source>Lampe</source>
        <translation>램프</translation>
    </message>
    <message>
        <source>Température</source>
        <translation>온도</translation>
    </message>
    <message>
        <source>Capot</source>
        <translation>커버</translation>
    </message>
    <message>
        <source>Filtre</source>
        <translation>필터</translation>
    </message>
    <message>
        <source>Autre</source>
        <translation>기타</translation>
    </message>
    <message>
        <source>Avertissement</source>
        <translation>경고</translation>
    </message>
    <message>
        <source>allumée</source>
        <translation>켜짐</translation>
    </message>
    <message>
        <source>éteinte</source>
        <translation>꺼짐</translation>
    </message>
    <message>
        <source>OSC Query indisponible sur le port {port} ({raison}) : choisir un autre port OSC.</source>
        <translation>포트 {port}에서 OSC Query를 사용할 수 없습니다 ({raison}): 다른 OSC 포트를 선택하세요.</translation>
    </message>
    <message>
        <source>ex : SQ scène</source>
        <translation>예: SQ 무대</translation>
    </message>
    <message>
        <source>Sphériser :</source>
        <translation>구면화:</translation>
    </message>
    <message>
        <source>Sphériser la grille</source>
        <translation>그리드 구면화</translation>
    </message>
    <message>
        <source>Sphérique</source>
        <translation>구면</translation>
    </message>
    <message>
        <source>Cylindrique</source>
        <translation>원통형</translation>
    </message>
    <message>
        <source>Sphérique : courbé dans les deux sens, pour un dôme. Cylindrique : courbé en largeur seulement, pour un mur courbe.</source>
        <translation>구면: 양방향으로 휘어짐, 돔용. 원통형: 가로 방향으로만 휘어짐, 곡면 벽용.</translation>
    </message>
    <message>
        <source>Boule</source>
        <translation>구체</translation>
    </message>
    <message>
        <source>La surface est une boule : les vidéos sphériques y sont plaquées sur la moitié visible, noir autour. Les vidéos plates passent par le warp.</source>
        <translation>서페이스가 구체입니다: 구면 비디오는 보이는 반쪽에 매핑되고 주변은 검은색입니다. 평면 비디오는 워프를 거칩니다.</translation>
    </message>
    <message>
        <source>Largeur du disque de la boule, en % de la largeur de la surface</source>
        <translation>구체 원판의 너비 (서페이스 너비 대비 %)</translation>
    </message>
    <message>
        <source>Hauteur du disque de la boule, en % de la hauteur de la surface</source>
        <translation>구체 원판의 높이 (서페이스 높이 대비 %)</translation>
    </message>
    <message>
        <source>Proportions</source>
        <translation>비율</translation>
    </message>
    <message>
        <source>Garder le rapport entre largeur et hauteur : la boule reste ronde quand on l&apos;agrandit</source>
        <translation>너비와 높이의 비율 유지: 크기를 키워도 구체가 둥글게 유지됩니다</translation>
    </message>
    <message>
        <source>Décalage horizontal du disque (0 = centré)</source>
        <translation>원판의 가로 오프셋 (0 = 중앙)</translation>
    </message>
    <message>
        <source>Décalage vertical du disque (0 = centré)</source>
        <translation>원판의 세로 오프셋 (0 = 중앙)</translation>
    </message>
    <message>
        <source>Vidéo sphérique</source>
        <translation>구면 비디오</translation>
    </message>
    <message>
        <source>Normale</source>
        <translation>일반</translation>
    </message>
    <message>
        <source>Domemaster</source>
        <translation>Domemaster</translation>
    </message>
    <message>
        <source>Équirectangulaire</source>
        <translation>등장방형 (Equirectangular)</translation>
    </message>
    <message>
        <source>Double fisheye</source>
        <translation>듀얼 어안</translation>
    </message>
    <message>
        <source>Format de la vidéo. Une vidéo sphérique n&apos;est plaquée que sur une surface réglée en boule ; ailleurs elle passe telle quelle par le warp.</source>
        <translation>비디오 형식. 구면 비디오는 구체로 설정된 서페이스에만 매핑되며, 그 외에는 그대로 워프를 거칩니다.</translation>
    </message>
    <message>
        <source>Format :</source>
        <translation>형식:</translation>
    </message>
    <message>
        <source>Miroir</source>
        <translation>미러</translation>
    </message>
    <message>
        <source>Retourner gauche-droite : une vidéo 360 ou un domemaster sont faits pour être vus de l&apos;intérieur, et sortent inversés sur l&apos;extérieur d&apos;une boule.</source>
        <translation>좌우 반전: 360 비디오나 domemaster는 안쪽에서 보도록 만들어져 있어 구체 바깥면에서는 반전되어 나옵니다.</translation>
    </message>
    <message>
        <source>Quelle partie de la vidéo fait face au public (gauche-droite)</source>
        <translation>비디오의 어느 부분이 관객을 향할지 (좌우)</translation>
    </message>
    <message>
        <source>Monter ou descendre le contenu sur la boule</source>
        <translation>구체 위의 콘텐츠를 위아래로 이동</translation>
    </message>
    <message>
        <source>Faire tourner l&apos;image autour de l&apos;axe du projecteur</source>
        <translation>프로젝터 축을 중심으로 이미지 회전</translation>
    </message>
    <message>
        <source>Orientation :</source>
        <translation>방향:</translation>
    </message>
    <message>
        <source>Champ de l&apos;objectif fisheye : 180° pour un domemaster, souvent 190 à 200° pour une caméra 360</source>
        <translation>어안 렌즈 화각: domemaster는 180°, 360 카메라는 보통 190~200°</translation>
    </message>
    <message>
        <source>Objectif :</source>
        <translation>렌즈:</translation>
    </message>
    <message>
        <source>Boule (vidéos sphériques)</source>
        <translation>구체 (구면 비디오)</translation>
    </message>
    <message>
        <source>Cette surface est une boule</source>
        <translation>이 서페이스는 구체입니다</translation>
    </message>
    <message>
        <source>Cercle parfait</source>
        <translation>완전한 원</translation>
    </message>
    <message>
        <source>Remettre un disque rond de toute la hauteur, centré</source>
        <translation>전체 높이의 둥근 원판으로 되돌리고 중앙 정렬</translation>
    </message>
    <message>
        <source>En pixels :</source>
        <translation>픽셀 단위:</translation>
    </message>
    <message>
        <source>Point sélectionné</source>
        <translation>선택한 점</translation>
    </message>
    <message>
        <source>Déplacer de 10 pixels au lieu d&apos;un</source>
        <translation>1픽셀 대신 10픽셀씩 이동</translation>
    </message>
    <message>
        <source>Monter d&apos;un pixel</source>
        <translation>1픽셀 위로</translation>
    </message>
    <message>
        <source>Décaler d&apos;un pixel à gauche</source>
        <translation>1픽셀 왼쪽으로</translation>
    </message>
    <message>
        <source>Décaler d&apos;un pixel à droite</source>
        <translation>1픽셀 오른쪽으로</translation>
    </message>
    <message>
        <source>Descendre d&apos;un pixel</source>
        <translation>1픽셀 아래로</translation>
    </message>
    <message>
        <source>Remettre ce point à zéro</source>
        <translation>이 점 초기화</translation>
    </message>
    <message>
        <source>Sphériser (image plate)</source>
        <translation>구면화 (평면 이미지)</translation>
    </message>
    <message>
        <source>Force :</source>
        <translation>강도:</translation>
    </message>
    <message>
        <source>Média sphérique</source>
        <translation>구면 미디어</translation>
    </message>
    <message>
        <source>Format du média. Un média sphérique n&apos;est plaqué que sur une surface réglée en boule ; ailleurs il passe tel quel par le warp.</source>
        <translation>미디어 형식. 구면 미디어는 구체로 설정된 서페이스에만 매핑되며, 그 외에는 그대로 워프를 거칩니다.</translation>
    </message>
    <message>
        <source>Forme :</source>
        <translation>모양:</translation>
    </message>
    <message>
        <source>Cylindre</source>
        <translation>원통</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>직사각형</translation>
    </message>
    <message>
        <source>Triangle</source>
        <translation>삼각형</translation>
    </message>
    <message>
        <source>Polygone</source>
        <translation>다각형</translation>
    </message>
    <message>
        <source>Géométrie / Masque</source>
        <translation>지오메트리 / 마스크</translation>
    </message>
    <message>
        <source>Masque :</source>
        <translation>마스크:</translation>
    </message>
    <message>
        <source>Selon la forme</source>
        <translation>모양에 따름</translation>
    </message>
    <message>
        <source>Depuis une image</source>
        <translation>이미지에서</translation>
    </message>
    <message>
        <source>Depuis une image : le blanc s&apos;affiche, le noir est masqué, le gris à moitié. L&apos;image est étirée à la résolution de la surface et enregistrée avec elle.</source>
        <translation>이미지에서: 흰색은 표시되고, 검은색은 가려지며, 회색은 반투명입니다. 이미지는 서페이스 해상도로 늘어나며 서페이스와 함께 저장됩니다.</translation>
    </message>
    <message>
        <source>Choisir une image…</source>
        <translation>이미지 선택…</translation>
    </message>
    <message>
        <source>Choisir l&apos;image du masque</source>
        <translation>마스크 이미지 선택</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>이미지</translation>
    </message>
    <message>
        <source>Ce fichier n&apos;est pas une image lisible.</source>
        <translation>읽을 수 있는 이미지 파일이 아닙니다.</translation>
    </message>
    <message>
        <source>Toute la surface, centrée : 100 % de large et de haut</source>
        <translation>서페이스 전체, 중앙 정렬: 너비와 높이 100%</translation>
    </message>
    <message>
        <source>Masque</source>
        <translation>마스크</translation>
    </message>
    <message>
        <source>Aide au plaquage</source>
        <translation>매핑 보조</translation>
    </message>
    <message>
        <source>Fait entrer l&apos;image dans le masque. 0 % : l&apos;image reste normale. 100 % : elle remplit exactement la forme du masque. Sans effet sur une vidéo sphérique, déjà projetée dans la boule.</source>
        <translation>이미지를 마스크 안에 맞춥니다. 0%: 이미지가 그대로 유지됩니다. 100%: 마스크 모양을 정확히 채웁니다. 이미 구체에 투사되는 구면 비디오에는 효과가 없습니다.</translation>
    </message>
    <message>
        <source>Tout ce qui sort du masque est noir, quoi qu&apos;il arrive : le warp déforme l&apos;image, jamais le masque. Une vidéo sphérique est projetée dans une boule ou un cylindre.</source>
        <translation>마스크 밖은 어떤 경우에도 검은색입니다: 워프는 이미지를 변형할 뿐 마스크는 변형하지 않습니다. 구면 비디오는 구체나 원통에 투사됩니다.</translation>
    </message>
    <message>
        <source>Côtés :</source>
        <translation>변:</translation>
    </message>
    <message>
        <source>Axe :</source>
        <translation>축:</translation>
    </message>
    <message>
        <source>Colonne (verticale)</source>
        <translation>기둥 (세로)</translation>
    </message>
    <message>
        <source>Tube couché (horizontal)</source>
        <translation>누운 원통 (가로)</translation>
    </message>
    <message>
        <source>Taille</source>
        <translation>크기</translation>
    </message>
    <message>
        <source>Largeur de la forme, en % de la largeur de la surface</source>
        <translation>모양의 너비 (서페이스 너비 대비 %)</translation>
    </message>
    <message>
        <source>Hauteur de la forme, en % de la hauteur de la surface</source>
        <translation>모양의 높이 (서페이스 높이 대비 %)</translation>
    </message>
    <message>
        <source>Garder le rapport entre largeur et hauteur quand on agrandit la forme</source>
        <translation>모양 크기를 키울 때 너비와 높이의 비율 유지</translation>
    </message>
    <message>
        <source>Forme régulière</source>
        <translation>정다각형</translation>
    </message>
    <message>
        <source>Cercle rond, carré, triangle équilatéral ou polygone régulier, de toute la hauteur, centré</source>
        <translation>원, 정사각형, 정삼각형 또는 정다각형, 전체 높이, 중앙 정렬</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>위치</translation>
    </message>
    <message>
        <source>Déplacer de 10 pixels (ou tourner de 10°) au lieu d&apos;un</source>
        <translation>1픽셀 대신 10픽셀씩 이동 (또는 1° 대신 10° 회전)</translation>
    </message>
    <message>
        <source>Recentrer</source>
        <translation>중앙으로</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>회전</translation>
    </message>
    <message>
        <source>Tourner d&apos;un degré vers la gauche</source>
        <translation>왼쪽으로 1도 회전</translation>
    </message>
    <message>
        <source>Tourner d&apos;un degré vers la droite</source>
        <translation>오른쪽으로 1도 회전</translation>
    </message>
    <message>
        <source>Rotation de la forme sur la sortie, pour suivre un objet posé de biais</source>
        <translation>출력에서 모양 회전 (비스듬히 놓인 물체에 맞추기 위해)</translation>
    </message>
    <message>
        <source>Déformer la grille en sphère, comme point de départ à affiner ensuite à la main</source>
        <translation>그리드를 구 형태로 변형 (이후 수동으로 다듬기 위한 출발점)</translation>
    </message>
    <message>
        <source>La grille a déjà été retouchée à la main.

La sphérisation repart d&apos;une grille plate : ces retouches seront perdues.</source>
        <translation>그리드가 이미 수동으로 수정되었습니다.

구면화는 평면 그리드에서 다시 시작하므로 수정 내용이 사라집니다.</translation>
    </message>
    <message>
        <source>Exporter la déformation…</source>
        <translation>변형 내보내기…</translation>
    </message>
    <message>
        <source>Importer une déformation…</source>
        <translation>변형 가져오기…</translation>
    </message>
    <message>
        <source>Exporter la déformation</source>
        <translation>변형 내보내기</translation>
    </message>
    <message>
        <source>Importer une déformation</source>
        <translation>변형 가져오기</translation>
    </message>
    <message>
        <source>Enregistrer cette grille de warp dans un fichier, pour la reposer sur un autre poste</source>
        <translation>이 워프 그리드를 파일로 저장하여 다른 컴퓨터에 적용</translation>
    </message>
    <message>
        <source>Remplacer cette grille de warp par celle d&apos;un fichier</source>
        <translation>이 워프 그리드를 파일의 그리드로 교체</translation>
    </message>
    <message>
        <source>Déformation Torvaline</source>
        <translation>Torvaline 변형</translation>
    </message>
    <message>
        <source>Cette surface n&apos;a pas encore de grille de warp.</source>
        <translation>이 서페이스에는 아직 워프 그리드가 없습니다.</translation>
    </message>
    <message>
        <source>points enregistrés.</source>
        <translation>개의 점이 저장되었습니다.</translation>
    </message>
    <message>
        <source>Remplacer la grille actuelle par</source>
        <translation>현재 그리드를 다음으로 교체:</translation>
    </message>
    <message>
        <source>points</source>
        <translation>개의 점</translation>
    </message>
    <message>
        <source>La grille actuelle sera perdue.</source>
        <translation>현재 그리드가 사라집니다.</translation>
    </message>
    <message>
        <source>Écriture impossible :</source>
        <translation>쓸 수 없음:</translation>
    </message>
    <message>
        <source>Vue temporelle</source>
        <translation>타임라인 보기</translation>
    </message>
    <message>
        <source>cues</source>
        <translation>cue</translation>
    </message>
    <message>
        <source>Point d&apos;entrée</source>
        <translation>인 포인트</translation>
    </message>
    <message>
        <source>Départ</source>
        <translation>시작</translation>
    </message>
    <message>
        <source>🔒 Verrouillé</source>
        <translation>🔒 잠김</translation>
    </message>
    <message>
        <source>🔒 Verrouillé : déverrouiller pour modifier</source>
        <translation>🔒 잠김: 수정하려면 잠금 해제</translation>
    </message>
    <message>
        <source>Sortie</source>
        <translation>출력</translation>
    </message>
    <message>
        <source>⚠ Occupe le même écran qu&apos;une autre cue au même moment</source>
        <translation>⚠ 같은 시간에 다른 cue와 같은 화면을 사용합니다</translation>
    </message>
    <message>
        <source>⚠ Écrans partagés :</source>
        <translation>⚠ 공유 화면:</translation>
    </message>
    <message>
        <source>conflit de sortie</source>
        <translation>출력 충돌</translation>
    </message>
    <message>
        <source>conflits de sortie</source>
        <translation>출력 충돌</translation>
    </message>
    <message>
        <source>Temps cumulé</source>
        <translation>누적 시간</translation>
    </message>
    <message>
        <source>Temps par bloc</source>
        <translation>블록별 시간</translation>
    </message>
    <message>
        <source>Règle continue : suppose chaque GO donné sans attendre, donc une durée MINIMALE</source>
        <translation>연속 눈금: 모든 GO를 기다림 없이 누른다고 가정하므로 최소 길이입니다</translation>
    </message>
    <message>
        <source>Chaque bloc repart à zéro : aucun chiffre ne suppose quoi que ce soit</source>
        <translation>블록마다 0부터 다시 시작: 어떤 수치도 가정하지 않습니다</translation>
    </message>
    <message>
        <source>Durée minimale</source>
        <translation>최소 길이</translation>
    </message>
    <message>
        <source>Dézoomer</source>
        <translation>축소</translation>
    </message>
    <message>
        <source>Zoomer</source>
        <translation>확대</translation>
    </message>
    <message>
        <source>Ajuster</source>
        <translation>맞추기</translation>
    </message>
    <message>
        <source>Ajuster le zoom pour voir toute la conduite</source>
        <translation>진행표 전체가 보이도록 줌 맞추기</translation>
    </message>
    <message>
        <source>⏱ Timeline</source>
        <translation>⏱ 타임라인</translation>
    </message>
    <message>
        <source>Vue temporelle : voir les cues placées dans le temps</source>
        <translation>타임라인 보기: 시간축에 배치된 cue 보기</translation>
    </message>
    <message>
        <source>Aucune cue à placer sur la timeline</source>
        <translation>타임라인에 배치할 cue가 없습니다</translation>
    </message>
    <message>
        <source>Pre-wait</source>
        <translation>사전 대기</translation>
    </message>
    <message>
        <source>Durée</source>
        <translation>길이</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>오디오</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>이미지</translation>
    </message>
    <message>
        <source>Conduite</source>
        <translation>진행표</translation>
    </message>
    <message>
        <source>Désarmée : ne joue pas, et n&apos;occupe aucun temps</source>
        <translation>비활성화됨: 재생되지 않으며 시간을 차지하지 않습니다</translation>
    </message>
    <message>
        <source>Tirer : rogne l&apos;entrée sans déplacer la sortie</source>
        <translation>드래그: 출력 위치는 그대로 두고 시작 부분을 자릅니다</translation>
    </message>
    <message>
        <source>Tirer : change la durée</source>
        <translation>드래그: 길이 변경</translation>
    </message>
    <message>
        <source>Glisser : décale le pre-wait de cette cue</source>
        <translation>드래그: 이 cue의 사전 대기를 이동</translation>
    </message>
    <message>
        <source>Entrées</source>
        <translation>입력</translation>
    </message>
    <message>
        <source>Entrée</source>
        <translation>입력</translation>
    </message>
    <message>
        <source>Entrée:</source>
        <translation>입력:</translation>
    </message>
    <message>
        <source>Entrée vidéo</source>
        <translation>비디오 입력</translation>
    </message>
    <message>
        <source>(aucune)</source>
        <translation>(없음)</translation>
    </message>
    <message>
        <source>(périphérique absent)</source>
        <translation>(장치 없음)</translation>
    </message>
    <message>
        <source>Aucune entrée configurée - voir Préférences &gt; Vidéo &gt; Entrées</source>
        <translation>설정된 입력이 없습니다 - 환경설정 &gt; 비디오 &gt; 입력 참조</translation>
    </message>
    <message>
        <source>Entrées vidéo en direct (webcam, carte d&apos;acquisition, source NDI), utilisées par les cues In Video.</source>
        <translation>실시간 비디오 입력 (웹캠, 캡처 카드, NDI 소스), In Video cue에서 사용됩니다.</translation>
    </message>
    <message>
        <source>Périphérique</source>
        <translation>장치</translation>
    </message>
    <message>
        <source>Texte:</source>
        <translation>텍스트:</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>스타일</translation>
    </message>
    <message>
        <source>Police:</source>
        <translation>글꼴:</translation>
    </message>
    <message>
        <source>Gras</source>
        <translation>굵게</translation>
    </message>
    <message>
        <source>Italique</source>
        <translation>기울임꼴</translation>
    </message>
    <message>
        <source>Souligné</source>
        <translation>밑줄</translation>
    </message>
    <message>
        <source>Bas</source>
        <translation>아래</translation>
    </message>
    <message>
        <source>Haut</source>
        <translation>위</translation>
    </message>
    <message>
        <source>Centre</source>
        <translation>가운데</translation>
    </message>
    <message>
        <source>Fondus:</source>
        <translation>Fade:</translation>
    </message>
    <message>
        <source>Couleur du texte:</source>
        <translation>텍스트 색상:</translation>
    </message>
    <message>
        <source>Surlignage:</source>
        <translation>강조 표시:</translation>
    </message>
    <message>
        <source>Fond:</source>
        <translation>배경:</translation>
    </message>
    <message>
        <source>(transparent si décoché)</source>
        <translation>(선택 해제 시 투명)</translation>
    </message>
    <message>
        <source>Importer des sous-titres (.srt)...</source>
        <translation>자막 가져오기 (.srt)...</translation>
    </message>
    <message>
        <source>Aucun sous-titre trouvé dans ce fichier.</source>
        <translation>이 파일에서 자막을 찾을 수 없습니다.</translation>
    </message>
    <message>
        <source>Sous-titres importés :</source>
        <translation>가져온 자막:</translation>
    </message>
    <message>
        <source>Impossible d&apos;importer :</source>
        <translation>가져올 수 없음:</translation>
    </message>
    <message>
        <source>Tous les fichiers</source>
        <translation>모든 파일</translation>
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
        <translation>오디오 입력</translation>
    </message>
    <message>
        <source>(entrée supprimée)</source>
        <translation>(삭제된 입력)</translation>
    </message>
    <message>
        <source>Aucune entrée configurée - voir Préférences &gt; Audio &gt; Entrées</source>
        <translation>설정된 입력이 없습니다 - 환경설정 &gt; 오디오 &gt; 입력 참조</translation>
    </message>
    <message>
        <source>Entrées audio en direct (carte son, Dante, source NDI), utilisées par les cues In Audio.</source>
        <translation>실시간 오디오 입력 (사운드 카드, Dante, NDI 소스), In Audio cue에서 사용됩니다.</translation>
    </message>
    <message>
        <source>Nombre de canaux capturés (les N premiers du périphérique)</source>
        <translation>캡처할 채널 수 (장치의 처음 N개 채널)</translation>
    </message>
    <message>
        <source>(auto)</source>
        <translation>(자동)</translation>
    </message>
    <message>
        <source>(audio du flux NDI)</source>
        <translation>(NDI 스트림 오디오)</translation>
    </message>
    <message>
        <source>Synchro A/V : négatif = retarder l&apos;image (source dont le son arrive après l&apos;image, ex. app NDI de téléphone), positif = retarder le son. Retarder l&apos;image consomme de la mémoire.</source>
        <translation>A/V 싱크: 음수 = 영상 지연 (소리가 영상보다 늦게 도착하는 소스, 예: 휴대폰 NDI 앱), 양수 = 소리 지연. 영상을 지연시키면 메모리를 사용합니다.</translation>
    </message>
    <message>
        <source>Actualiser les périphériques</source>
        <translation>장치 새로 고침</translation>
    </message>
    <message>
        <source>Noir en dehors de la zone projetée (masque le bureau)</source>
        <translation>투사 영역 밖은 검은색 (바탕화면 가리기)</translation>
    </message>
    <message>
        <source>Tester</source>
        <translation>테스트</translation>
    </message>
    <message>
        <source>Lancer cette cue pour l&apos;essayer (ne déplace pas le playhead)</source>
        <translation>이 cue를 실행해 시험해 보기 (플레이헤드는 이동하지 않음)</translation>
    </message>
    <message>
        <source>Arrêter le test</source>
        <translation>테스트 중지</translation>
    </message>
    <message>
        <source>Aucun fichier de log n&apos;a été trouvé pour le moment.</source>
        <translation>아직 로그 파일을 찾지 못했습니다.</translation>
    </message>
    <message>
        <source>Aucun log</source>
        <translation>로그 없음</translation>
    </message>
    <message>
        <source>Clients connectés et niveaux d&apos;accès</source>
        <translation>연결된 클라이언트 및 접근 권한</translation>
    </message>
    <message>
        <source>Configurer les surfaces vidéo de l&apos;hôte</source>
        <translation>호스트의 비디오 서페이스 설정</translation>
    </message>
    <message>
        <source>Connexion refusée : l&apos;hôte utilise la version {host} de Torvaline, cette machine la version {client}. Les deux machines doivent utiliser exactement la même version pour rejoindre une session.</source>
        <translation>연결 거부됨: 호스트는 Torvaline {host} 버전을, 이 컴퓨터는 {client} 버전을 사용합니다. 세션에 참여하려면 두 컴퓨터가 정확히 같은 버전을 사용해야 합니다.</translation>
    </message>
    <message>
        <source>Contrôle</source>
        <translation>제어</translation>
    </message>
    <message>
        <source>Contrôle (GO/Stop)</source>
        <translation>제어 (GO/Stop)</translation>
    </message>
    <message>
        <source>Coworking</source>
        <translation>코워킹</translation>
    </message>
    <message>
        <source>Coworking : nouvelle connexion</source>
        <translation>코워킹: 새 연결</translation>
    </message>
    <message>
        <source>Impossible de créer le fichier de diagnostic : </source>
        <translation>진단 파일을 생성할 수 없습니다: </translation>
    </message>
    <message>
        <source>Indisponible en mode client : les préférences locales ne s&apos;appliquent pas ici, utilisez &quot;Routing distant&quot; pour régler l&apos;hôte.</source>
        <translation>클라이언트 모드에서는 사용할 수 없습니다: 로컬 환경설정은 여기에 적용되지 않으므로 호스트를 설정하려면 &quot;원격 라우팅&quot;을 사용하세요.</translation>
    </message>
    <message>
        <source>Lecture seule</source>
        <translation>읽기 전용</translation>
    </message>
    <message>
        <source>Opacité :</source>
        <translation>불투명도:</translation>
    </message>
    <message>
        <source>Refuser</source>
        <translation>거부</translation>
    </message>
    <message>
        <source>« {name} » ({machine}) souhaite rejoindre la session.
Quel niveau d&apos;accès lui accorder ?</source>
        <translation>&quot;{name}&quot; ({machine})이(가) 세션 참여를 요청합니다.
어떤 접근 권한을 부여하시겠습니까?</translation>
    </message>
    <message>
        <source>Édition</source>
        <translation>편집</translation>
    </message>
    <message>
        <source>Édition complète</source>
        <translation>전체 편집</translation>
    </message>
    <message>
        <source>👥 Collaborateurs</source>
        <translation>👥 공동 작업자</translation>
    </message>
    <message>
        <source>🖥 Routing distant</source>
        <translation>🖥 원격 라우팅</translation>
    </message>
    <message>
        <source>Réessayer automatiquement après</source>
        <translation>다음 시간 후 자동 재시도</translation>
    </message>
    <message>
        <source>Flux direct</source>
        <translation>직접 스트림</translation>
    </message>
    <message>
        <source>Surface :</source>
        <translation>서페이스:</translation>
    </message>
    <message>
        <source>Aucune URL de flux assignée - la cue ne peut pas être lancée</source>
        <translation>지정된 스트림 URL이 없습니다 - cue를 실행할 수 없습니다</translation>
    </message>
    <message>
        <source>Pan gauche</source>
        <translation>팬 왼쪽</translation>
    </message>
    <message>
        <source>Pan droite</source>
        <translation>팬 오른쪽</translation>
    </message>
    <message>
        <source>Tilt haut</source>
        <translation>틸트 위</translation>
    </message>
    <message>
        <source>Tilt bas</source>
        <translation>틸트 아래</translation>
    </message>
    <message>
        <source>Arrêter le mouvement</source>
        <translation>이동 정지</translation>
    </message>
    <message>
        <source>Zoom avant</source>
        <translation>줌 인</translation>
    </message>
    <message>
        <source>Zoom arrière</source>
        <translation>줌 아웃</translation>
    </message>
    <message>
        <source>Arrêter le zoom</source>
        <translation>줌 정지</translation>
    </message>
    <message>
        <source>Position home</source>
        <translation>홈 위치</translation>
    </message>
    <message>
        <source>Rappeler un preset (n°1)</source>
        <translation>프리셋 불러오기 (1번)</translation>
    </message>
    <message>
        <source>Enregistrer un preset (n°1)</source>
        <translation>프리셋 저장 (1번)</translation>
    </message>
    <message>
        <source>Adresse caméra</source>
        <translation>카메라 주소</translation>
    </message>
    <message>
        <source>Vitesse tilt :</source>
        <translation>틸트 속도:</translation>
    </message>
    <message>
        <source>Preset n° :</source>
        <translation>프리셋 번호:</translation>
    </message>
    <message>
        <source>Vitesse pan :</source>
        <translation>팬 속도:</translation>
    </message>
    <message>
        <source>Caméra :</source>
        <translation>카메라:</translation>
    </message>
    <message>
        <source>Vitesse zoom :</source>
        <translation>줌 속도:</translation>
    </message>
    <message>
        <source>Aucune caméra assignée - la cue ne peut pas être lancée</source>
        <translation>지정된 카메라가 없습니다 - cue를 실행할 수 없습니다</translation>
    </message>
    <message>
        <source>Caméras PTZ patchées en VISCA-over-IP. Une cue VISCA choisit l&apos;une d&apos;entre elles et une commande (pan/tilt/zoom, presets).</source>
        <translation>VISCA-over-IP로 패치된 PTZ 카메라. VISCA cue는 이 중 하나와 명령(팬/틸트/줌, 프리셋)을 선택합니다.</translation>
    </message>
    <message>
        <source>Exporte les réglages indépendants du matériel (thème, langue, patchs OSC, serveurs OSC/MCP, raccourcis clavier...) vers un fichier - pour sauvegarder ou migrer vers une autre machine. N&apos;inclut jamais les écrans, cartes son ou surfaces vidéo propres à cette installation.</source>
        <translation>하드웨어와 무관한 설정(테마, 언어, OSC 패치, OSC/MCP 서버, 키보드 단축키...)을 파일로 내보냅니다 - 백업하거나 다른 컴퓨터로 옮길 때 사용합니다. 이 설치 환경 고유의 화면, 사운드 카드, 비디오 서페이스는 포함되지 않습니다.</translation>
    </message>
    <message>
        <source>Molette = zoom  |  point central (carré) = toute la surface  |  clic-glisser ou flèches (+Shift = 10px)  |  vert = déplacé  |  orange = sélectionné</source>
        <translation>휠 = 줌  |  중앙점(사각형) = 서페이스 전체  |  클릭-드래그 또는 화살표 (+Shift = 10px)  |  녹색 = 이동됨  |  주황색 = 선택됨</translation>
    </message>
    <message>
        <source>Profil</source>
        <translation>프로필</translation>
    </message>
    <message>
        <source>Chemin service</source>
        <translation>서비스 경로</translation>
    </message>
    <message>
        <source>Utilisateur</source>
        <translation>사용자</translation>
    </message>
    <message>
        <source>Preset (jeton) :</source>
        <translation>프리셋 (토큰):</translation>
    </message>
    <message>
        <source>Caméras PTZ patchées via le service ONVIF (SOAP/WS-Security). Une cue ONVIF choisit l&apos;une d&apos;entre elles et une commande.</source>
        <translation>ONVIF 서비스(SOAP/WS-Security)로 패치된 PTZ 카메라. ONVIF cue는 이 중 하나와 명령을 선택합니다.</translation>
    </message>
    <message>
        <source>Protocole</source>
        <translation>프로토콜</translation>
    </message>
    <message>
        <source>Banque</source>
        <translation>뱅크</translation>
    </message>
    <message>
        <source>Passcode</source>
        <translation>패스코드</translation>
    </message>
    <message>
        <source>Groupe vide - ne contient aucune cue à lancer</source>
        <translation>빈 그룹 - 실행할 cue가 없습니다</translation>
    </message>
    <message>
        <source>Glisser  |  Double-clic pour réinitialiser</source>
        <translation>드래그  |  더블 클릭하여 초기화</translation>
    </message>
    <message>
        <source>optionnel</source>
        <translation>선택 사항</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>이름</translation>
    </message>
    <message>
        <source>Interface source</source>
        <translation>소스 인터페이스</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>대상</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>포트</translation>
    </message>
    <message>
        <source>Mot de passe</source>
        <translation>비밀번호</translation>
    </message>
    <message>
        <source>Défini, masqué</source>
        <translation>설정됨, 숨김</translation>
    </message>
    <message>
        <source>Aucun</source>
        <translation>없음</translation>
    </message>
    <message>
        <source>Saisir une nouvelle valeur pour remplacer celle de l&apos;hôte. Laissé vide, la valeur de l&apos;hôte est conservée. Elle ne s&apos;efface que sur la machine hôte.</source>
        <translation>호스트의 값을 대체할 새 값을 입력하세요. 비워 두면 호스트의 값이 유지됩니다. 값은 호스트 컴퓨터에서만 지울 수 있습니다.</translation>
    </message>
    <message>
        <source>Statut</source>
        <translation>상태</translation>
    </message>
    <message>
        <source>Interroger</source>
        <translation>조회</translation>
    </message>
    <message>
        <source>Interrogation...</source>
        <translation>조회 중...</translation>
    </message>
    <message>
        <source>Fabricant</source>
        <translation>제조사</translation>
    </message>
    <message>
        <source>Modèle</source>
        <translation>모델</translation>
    </message>
    <message>
        <source>Classe PJLink</source>
        <translation>PJLink 클래스</translation>
    </message>
    <message>
        <source>Alimentation</source>
        <translation>전원</translation>
    </message>
    <message>
        <source>Entrée active</source>
        <translation>활성 입력</translation>
    </message>
    <message>
        <source>Shutter/mute</source>
        <translation>셔터/뮤트</translation>
    </message>
    <message>
        <source>Lampe(s)</source>
        <translation>램프</translation>
    </message>
    <message>
        <source>Erreurs</source>
        <translation>오류</translation>
    </message>
    <message>
        <source>aucune</source>
        <translation>없음</translation>
    </message>
    <message>
        <source>Dernière interrogation</source>
        <translation>마지막 조회</translation>
    </message>
    <message>
        <source>Aucune destination saisie pour cette ligne.</source>
        <translation>이 행에 입력된 대상이 없습니다.</translation>
    </message>
    <message>
        <source>Vidéoprojecteur injoignable :</source>
        <translation>프로젝터에 연결할 수 없음:</translation>
    </message>
    <message>
        <source>État du vidéoprojecteur</source>
        <translation>프로젝터 상태</translation>
    </message>
    <message>
        <source>Vidéoprojecteurs PJLink patchés sur la machine hôte. Les modifications sont envoyées à l&apos;hôte et s&apos;appliquent pour tout le monde.</source>
        <translation>호스트 컴퓨터에 패치된 PJLink 프로젝터. 변경 사항은 호스트로 전송되어 모두에게 적용됩니다.</translation>
    </message>
    <message>
        <source>Vidéoprojecteurs PJLink patchés. Une cue PJLink choisit l&apos;un d&apos;entre eux et une commande.</source>
        <translation>패치된 PJLink 프로젝터. PJLink cue는 이 중 하나와 명령을 선택합니다.</translation>
    </message>
    <message>
        <source>Listes de cues</source>
        <translation>cue 리스트</translation>
    </message>
    <message>
        <source>Renommer</source>
        <translation>이름 바꾸기</translation>
    </message>
    <message>
        <source>Nouvelle cue list</source>
        <translation>새 cue 리스트</translation>
    </message>
    <message>
        <source>Suppression impossible</source>
        <translation>삭제할 수 없음</translation>
    </message>
    <message>
        <source>La cue list principale ne peut pas être supprimée.</source>
        <translation>메인 cue 리스트는 삭제할 수 없습니다.</translation>
    </message>
    <message>
        <source>Supprimer la cue list</source>
        <translation>cue 리스트 삭제</translation>
    </message>
    <message>
        <source>Supprimer définitivement « {name} » ?</source>
        <translation>&quot;{name}&quot;을(를) 완전히 삭제하시겠습니까?</translation>
    </message>
    <message>
        <source>(liste courante)</source>
        <translation>(현재 리스트)</translation>
    </message>
    <message>
        <source>(introuvable)</source>
        <translation>(찾을 수 없음)</translation>
    </message>
    <message>
        <source>Cue list :</source>
        <translation>cue 리스트:</translation>
    </message>
    <message>
        <source>Sauvegarde des réglages</source>
        <translation>설정 백업</translation>
    </message>
    <message>
        <source>Diagnostic</source>
        <translation>진단</translation>
    </message>
    <message>
        <source>Mode diagnostic avancé</source>
        <translation>고급 진단 모드</translation>
    </message>
    <message>
        <source>Sauvegarde automatique</source>
        <translation>자동 저장</translation>
    </message>
    <message>
        <source>Enregistrer automatiquement le projet après une modification</source>
        <translation>변경 후 프로젝트 자동 저장</translation>
    </message>
    <message>
        <source>Délai après la dernière modification :</source>
        <translation>마지막 변경 후 지연 시간:</translation>
    </message>
    <message>
        <source>Sauvegarde automatique : {nom}</source>
        <translation>자동 저장: {nom}</translation>
    </message>
    <message>
        <source>Sauvegarde automatique impossible : {erreur}</source>
        <translation>자동 저장 실패: {erreur}</translation>
    </message>
    <message>
        <source>Confidentialité</source>
        <translation>개인정보</translation>
    </message>
    <message>
        <source>Envoyer des statistiques d&apos;utilisation anonymes</source>
        <translation>익명 사용 통계 보내기</translation>
    </message>
    <message>
        <source>Une fois par jour au plus, sans aucun identifiant : la version, le système, la langue, l&apos;état de quelques réglages et les types de cues présents dans vos projets. Jamais de nom de projet ni de fichier. Cela nous aide à savoir ce qui sert vraiment.</source>
        <translation>하루 최대 한 번, 식별 정보 없이 전송됩니다: 버전, 시스템, 언어, 일부 설정 상태, 프로젝트에 있는 cue 유형. 프로젝트 이름이나 파일 이름은 절대 보내지 않습니다. 실제로 어떤 기능이 쓰이는지 파악하는 데 도움이 됩니다.</translation>
    </message>
    <message>
        <source>En savoir plus</source>
        <translation>자세히 알아보기</translation>
    </message>
    <message>
        <source>Enregistre des informations techniques supplémentaires dans les logs (menu ? &gt; Aide &gt; Générer un fichier de diagnostic) en cas de problème réseau ou de coworking. Désactivé par défaut pour ne pas alourdir les logs inutilement - à activer seulement si le support vous le demande, avant de reproduire le problème.</source>
        <translation>네트워크 또는 코워킹 문제 발생 시 로그에 추가 기술 정보를 기록합니다 (메뉴 ? &gt; 도움말 &gt; 진단 파일 생성). 로그가 불필요하게 커지지 않도록 기본적으로 꺼져 있습니다 - 지원팀이 요청할 때만, 문제를 재현하기 전에 켜세요.</translation>
    </message>
    <message>
        <source>Exporter les réglages...</source>
        <translation>설정 내보내기...</translation>
    </message>
    <message>
        <source>Importer les réglages...</source>
        <translation>설정 가져오기...</translation>
    </message>
    <message>
        <source>Exporter les réglages indépendants du matériel (thème, langue, patchs OSC, serveurs OSC/MCP, raccourcis clavier...) vers un fichier - pour sauvegarder ou migrer vers une autre machine. N&apos;inclut jamais les écrans, cartes son ou surfaces vidéo propres à cette installation.</source>
        <translation>하드웨어와 무관한 설정(테마, 언어, OSC 패치, OSC/MCP 서버, 키보드 단축키...)을 파일로 내보냅니다 - 백업하거나 다른 컴퓨터로 옮길 때 사용합니다. 이 설치 환경 고유의 화면, 사운드 카드, 비디오 서페이스는 포함되지 않습니다.</translation>
    </message>
    <message>
        <source>Exporter les réglages</source>
        <translation>설정 내보내기</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>내보내기</translation>
    </message>
    <message>
        <source>Réglages exportés.</source>
        <translation>설정을 내보냈습니다.</translation>
    </message>
    <message>
        <source>Échec de l&apos;export : {error}</source>
        <translation>내보내기 실패: {error}</translation>
    </message>
    <message>
        <source>Importer les réglages</source>
        <translation>설정 가져오기</translation>
    </message>
    <message>
        <source>Ceci va remplacer les réglages actuels (hors matériel : écrans, cartes son, surfaces vidéo). Continuer ?</source>
        <translation>현재 설정을 대체합니다 (하드웨어 제외: 화면, 사운드 카드, 비디오 서페이스). 계속하시겠습니까?</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>가져오기</translation>
    </message>
    <message>
        <source>Réglages importés. Ferme et rouvre les Préférences pour voir les changements.</source>
        <translation>설정을 가져왔습니다. 변경 사항을 보려면 환경설정을 닫았다가 다시 여세요.</translation>
    </message>
    <message>
        <source>Échec de l&apos;import : {error}</source>
        <translation>가져오기 실패: {error}</translation>
    </message>
    <message>
        <source>Un clic sur une cue cale aussi le playhead dessus</source>
        <translation>cue를 클릭하면 플레이헤드도 해당 cue로 이동</translation>
    </message>
    <message>
        <source>Par défaut, cliquer sur une cue ouvre juste son édition dans l&apos;inspecteur - il faut Set Head ou un double-clic pour caler le playhead dessus. Active cette option pour que le simple clic fasse les deux à la fois.</source>
        <translation>기본적으로 cue를 클릭하면 인스펙터에서 편집만 열립니다 - 플레이헤드를 옮기려면 Set Head 또는 더블 클릭이 필요합니다. 이 옵션을 켜면 한 번 클릭으로 둘 다 수행합니다.</translation>
    </message>
    <message>
        <source>Cue-list</source>
        <translation>Cue 리스트</translation>
    </message>
    <message>
        <source>Grouper la sélection</source>
        <translation>선택 항목 그룹화</translation>
    </message>
    <message>
        <source>Type de groupe :</source>
        <translation>그룹 유형:</translation>
    </message>
    <message>
        <source>Playlist (séquentiel)</source>
        <translation>플레이리스트 (순차)</translation>
    </message>
    <message>
        <source>Simultané (tout en même temps)</source>
        <translation>동시 (모두 한꺼번에)</translation>
    </message>
    <message>
        <source>Groupe</source>
        <translation>그룹</translation>
    </message>
    <message>
        <source>Séquence - Mode scène (X1), aller au step</source>
        <translation>시퀀스 - 무대 모드 (X1), 스텝으로 이동</translation>
    </message>
    <message>
        <source>Séquence - Mode prépa (X2), aller au step</source>
        <translation>시퀀스 - 준비 모드 (X2), 스텝으로 이동</translation>
    </message>
    <message>
        <source>Submaster - Kill (n°)</source>
        <translation>서브마스터 - Kill (번호)</translation>
    </message>
    <message>
        <source>Submaster - Niveau (mode phase, 0.0–1.0)</source>
        <translation>서브마스터 - 레벨 (위상 모드, 0.0–1.0)</translation>
    </message>
    <message>
        <source>Submaster - Mode (1=Temps, 2=Flash, 3=Inhibit)</source>
        <translation>서브마스터 - 모드 (1=시간, 2=Flash, 3=Inhibit)</translation>
    </message>
    <message>
        <source>Submaster - Solo prioritaire (0/1)</source>
        <translation>서브마스터 - 우선 Solo (0/1)</translation>
    </message>
    <message>
        <source>Pad - Chiffre (0–9)</source>
        <translation>Pad - 숫자 (0–9)</translation>
    </message>
    <message>
        <source>Pad - Point décimal</source>
        <translation>Pad - 소수점</translation>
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
        <translation>Pad - 플러스 (+)</translation>
    </message>
    <message>
        <source>Pad - Moins (-)</source>
        <translation>Pad - 마이너스 (-)</translation>
    </message>
    <message>
        <source>Pad - Plus % </source>
        <translation>Pad - 플러스 % </translation>
    </message>
    <message>
        <source>Pad - Moins %</source>
        <translation>Pad - 마이너스 %</translation>
    </message>
    <message>
        <source>Pad - ALL (tout sélectionner)</source>
        <translation>Pad - ALL (모두 선택)</translation>
    </message>
    <message>
        <source>Pad - Clone (dupliquer la sélection)</source>
        <translation>Pad - Clone (선택 항목 복제)</translation>
    </message>
    <message>
        <source>Pad - Inv (inverser la sélection)</source>
        <translation>Pad - Inv (선택 반전)</translation>
    </message>
    <message>
        <source>Pad - Saisie de texte</source>
        <translation>Pad - 텍스트 입력</translation>
    </message>
    <message>
        <source>Pad - Update (raccourci Update)</source>
        <translation>Pad - Update (Update 단축키)</translation>
    </message>
    <message>
        <source>Pad - Record (raccourci Record)</source>
        <translation>Pad - Record (Record 단축키)</translation>
    </message>
    <message>
        <source>Pad - Sélectionner un submaster (n°)</source>
        <translation>Pad - 서브마스터 선택 (번호)</translation>
    </message>
    <message>
        <source>Pad - Charger une palette (n°)</source>
        <translation>Pad - 팔레트 불러오기 (번호)</translation>
    </message>
    <message>
        <source>Pad - Mettre à jour la palette</source>
        <translation>Pad - 팔레트 업데이트</translation>
    </message>
    <message>
        <source>Pad - Enregistrer une palette</source>
        <translation>Pad - 팔레트 저장</translation>
    </message>
    <message>
        <source>Pad - Buffer annulaire suivant</source>
        <translation>Pad - 다음 링 버퍼</translation>
    </message>
    <message>
        <source>Pad - Buffer annulaire précédent</source>
        <translation>Pad - 이전 링 버퍼</translation>
    </message>
    <message>
        <source>Forçage - Freeze (état explicite 0/1)</source>
        <translation>강제 - Freeze (명시적 상태 0/1)</translation>
    </message>
    <message>
        <source>Forçage - Blackout (état explicite 0/1)</source>
        <translation>강제 - Blackout (명시적 상태 0/1)</translation>
    </message>
    <message>
        <source>Patch - Ouvrir la fenêtre patch</source>
        <translation>Patch - 패치 창 열기</translation>
    </message>
    <message>
        <source>Patch - Demander un niveau (0–255)</source>
        <translation>Patch - 레벨 요청 (0–255)</translation>
    </message>
    <message>
        <source>Patch - Afficher un niveau (n°)</source>
        <translation>Patch - 레벨 표시 (번호)</translation>
    </message>
    <message>
        <source>Patch - Chiffre (0–9)</source>
        <translation>Patch - 숫자 (0–9)</translation>
    </message>
    <message>
        <source>Patch - Point décimal</source>
        <translation>Patch - 소수점</translation>
    </message>
    <message>
        <source>Patch - Chiffres saisis</source>
        <translation>Patch - 입력한 숫자</translation>
    </message>
    <message>
        <source>Patch - Effacer</source>
        <translation>Patch - 지우기</translation>
    </message>
    <message>
        <source>Patch - Plage (THRU)</source>
        <translation>Patch - 범위 (THRU)</translation>
    </message>
    <message>
        <source>Patch - Suivant</source>
        <translation>Patch - 다음</translation>
    </message>
    <message>
        <source>Patch - Précédent</source>
        <translation>Patch - 이전</translation>
    </message>
    <message>
        <source>Patch - Afficher un canal (n°)</source>
        <translation>Patch - 채널 표시 (번호)</translation>
    </message>
    <message>
        <source>Patch - Afficher un dimmer patché (n°)</source>
        <translation>Patch - 패치된 디머 표시 (번호)</translation>
    </message>
    <message>
        <source>Patch - Basculer dimmer/canal (0/1)</source>
        <translation>Patch - 디머/채널 전환 (0/1)</translation>
    </message>
    <message>
        <source>Patch - Ajouter un patch</source>
        <translation>Patch - 패치 추가</translation>
    </message>
    <message>
        <source>Patch - Supprimer un patch</source>
        <translation>Patch - 패치 삭제</translation>
    </message>
    <message>
        <source>Patch - Tester un canal (0/1)</source>
        <translation>Patch - 채널 테스트 (0/1)</translation>
    </message>
    <message>
        <source>Patch - Tester un dimmer (0/1)</source>
        <translation>Patch - 디머 테스트 (0/1)</translation>
    </message>
    <message>
        <source>Device - Paramètre 8 bits (générique)</source>
        <translation>Device - 8비트 파라미터 (일반)</translation>
    </message>
    <message>
        <source>Device - Paramètre 16 bits (générique)</source>
        <translation>Device - 16비트 파라미터 (일반)</translation>
    </message>
    <message>
        <source>Device - Pan/Tilt (XY, 0.0–1.0 chacun)</source>
        <translation>Device - 팬/틸트 (XY, 각각 0.0–1.0)</translation>
    </message>
    <message>
        <source>N° submaster (à tuer)</source>
        <translation>서브마스터 번호 (Kill 대상)</translation>
    </message>
    <message>
        <source>Mode (1–2–3)</source>
        <translation>모드 (1–2–3)</translation>
    </message>
    <message>
        <source>Solo (0/1)</source>
        <translation>Solo (0/1)</translation>
    </message>
    <message>
        <source>Chiffre (0–9)</source>
        <translation>숫자 (0–9)</translation>
    </message>
    <message>
        <source>Texte</source>
        <translation>텍스트</translation>
    </message>
    <message>
        <source>N° de palette</source>
        <translation>팔레트 번호</translation>
    </message>
    <message>
        <source>État (0/1)</source>
        <translation>상태 (0/1)</translation>
    </message>
    <message>
        <source>N°</source>
        <translation>번호</translation>
    </message>
    <message>
        <source>Valeur</source>
        <translation>값</translation>
    </message>
    <message>
        <source>N° canal</source>
        <translation>채널 번호</translation>
    </message>
    <message>
        <source>N° dimmer</source>
        <translation>디머 번호</translation>
    </message>
    <message>
        <source>Mode (0/1)</source>
        <translation>모드 (0/1)</translation>
    </message>
    <message>
        <source>N° device</source>
        <translation>디바이스 번호</translation>
    </message>
    <message>
        <source>Chemin paramètre (ex: COLOUR/RED)</source>
        <translation>파라미터 경로 (예: COLOUR/RED)</translation>
    </message>
    <message>
        <source>Valeur (0–255)</source>
        <translation>값 (0–255)</translation>
    </message>
    <message>
        <source>Valeur (0–65535)</source>
        <translation>값 (0–65535)</translation>
    </message>
    <message>
        <source>Pan (0.0–1.0)</source>
        <translation>팬 (0.0–1.0)</translation>
    </message>
    <message>
        <source>Tilt (0.0–1.0)</source>
        <translation>틸트 (0.0–1.0)</translation>
    </message>
    <message>
        <source>Point sélectionné :</source>
        <translation>선택한 점:</translation>
    </message>
    <message>
        <source>✓ Jeton copié dans le presse-papiers</source>
        <translation>✓ 토큰이 클립보드에 복사되었습니다</translation>
    </message>
    <message>
        <source>⚠ Ce protocole n&apos;a ni mot de passe ni chiffrement : toute machine pouvant atteindre ce port peut envoyer des commandes. Désactivez le serveur quand vous ne l&apos;utilisez pas.</source>
        <translation>⚠ 이 프로토콜은 비밀번호도 암호화도 없습니다: 이 포트에 접근할 수 있는 모든 컴퓨터가 명령을 보낼 수 있습니다. 사용하지 않을 때는 서버를 끄세요.</translation>
    </message>
    <message>
        <source>⚠ « Toutes les interfaces » : accessible depuis tout le réseau, pas seulement cette machine. À réserver à un réseau de confiance.</source>
        <translation>⚠ &quot;모든 인터페이스&quot;: 이 컴퓨터뿐 아니라 네트워크 전체에서 접근할 수 있습니다. 신뢰할 수 있는 네트워크에서만 사용하세요.</translation>
    </message>
    <message>
        <source>⚠ Ce jeton transite en clair sur le réseau (pas de chiffrement). Désactivez le serveur quand vous ne l&apos;utilisez pas.</source>
        <translation>⚠ 이 토큰은 네트워크에서 평문으로 전송됩니다 (암호화 없음). 사용하지 않을 때는 서버를 끄세요.</translation>
    </message>
    <message>
        <source>Réveil des lucioles...</source>
        <translation>반딧불이 깨우는 중...</translation>
    </message>
    <message>
        <source>Dépoussiérage du gaffer...</source>
        <translation>개퍼 테이프 먼지 터는 중...</translation>
    </message>
    <message>
        <source>Négociation avec le projecteur récalcitrant...</source>
        <translation>말 안 듣는 프로젝터와 협상 중...</translation>
    </message>
    <message>
        <source>Recherche de la télécommande perdue...</source>
        <translation>잃어버린 리모컨 찾는 중...</translation>
    </message>
    <message>
        <source>Câblage anti-spaghetti...</source>
        <translation>스파게티 방지 케이블 정리 중...</translation>
    </message>
    <message>
        <source>Réassurance du stagiaire...</source>
        <translation>인턴 안심시키는 중...</translation>
    </message>
    <message>
        <source>Comptage des scotchs au sol...</source>
        <translation>바닥 스파이크 테이프 세는 중...</translation>
    </message>
    <message>
        <source>Vérification qu&apos;il reste du café...</source>
        <translation>커피가 남았는지 확인 중...</translation>
    </message>
    <message>
        <source>Chasse aux boucles Larsen...</source>
        <translation>하울링 잡는 중...</translation>
    </message>
    <message>
        <source>Polissage de la boule à facettes...</source>
        <translation>미러볼 닦는 중...</translation>
    </message>
    <message>
        <source>Négociation avec la prise multiple...</source>
        <translation>멀티탭과 협상 중...</translation>
    </message>
    <message>
        <source>Recomptage des mousquetons...</source>
        <translation>카라비너 다시 세는 중...</translation>
    </message>
    <message>
        <source>Réveil du groupe électrogène...</source>
        <translation>발전기 깨우는 중...</translation>
    </message>
    <message>
        <source>Débogage du brouillard artificiel...</source>
        <translation>포그 머신 디버깅 중...</translation>
    </message>
    <message>
        <source>Repérage du bouton GO...</source>
        <translation>GO 버튼 위치 확인 중...</translation>
    </message>
    <message>
        <source>Motivation des enceintes...</source>
        <translation>스피커 의욕 북돋우는 중...</translation>
    </message>
    <message>
        <source>Étirage avant le noir salle...</source>
        <translation>암전 전 스트레칭 중...</translation>
    </message>
    <message>
        <source>Vérification des piles de la télécommande...</source>
        <translation>리모컨 배터리 확인 중...</translation>
    </message>
    <message>
        <source>Test du fameux bouton qui grésille...</source>
        <translation>지지직거리는 그 버튼 테스트 중...</translation>
    </message>
    <message>
        <source>Réconciliation avec le patch DMX...</source>
        <translation>DMX 패치와 화해하는 중...</translation>
    </message>
    <message>
        <source>Prière pour que le Wi-Fi tienne...</source>
        <translation>Wi-Fi가 버텨 주길 기도하는 중...</translation>
    </message>
    <message>
        <source>Chasse aux gremlins dans la régie...</source>
        <translation>조정실 그렘린 사냥 중...</translation>
    </message>
    <message>
        <source>Calibrage du café du régisseur...</source>
        <translation>무대감독 커피 보정 중...</translation>
    </message>
    <message>
        <source>Repassage du plan de feu...</source>
        <translation>조명 도면 다림질 중...</translation>
    </message>
    <message>
        <source>Réveil en douceur du vidéoprojecteur...</source>
        <translation>프로젝터 살살 깨우는 중...</translation>
    </message>
    <message>
        <source>Vérification qu&apos;on n&apos;a pas inversé Gauche/Droite...</source>
        <translation>좌우가 바뀌지 않았는지 확인 중...</translation>
    </message>
    <message>
        <source>Recherche du bon adaptateur HDMI...</source>
        <translation>맞는 HDMI 어댑터 찾는 중...</translation>
    </message>
    <message>
        <source>Synchronisation avec la lune...</source>
        <translation>달과 동기화 중...</translation>
    </message>
    <message>
        <source>Écoute du silence avant le show...</source>
        <translation>공연 전 정적에 귀 기울이는 중...</translation>
    </message>
    <message>
        <source>Dernier tour de blackout...</source>
        <translation>마지막 블랙아웃 점검 중...</translation>
    </message>
    <message>
        <source>Envoi d&apos;ondes positives au serveur...</source>
        <translation>서버에 좋은 기운 보내는 중...</translation>
    </message>
    <message>
        <source>Débriefing avec les machinistes...</source>
        <translation>무대 크루와 디브리핑 중...</translation>
    </message>
    <message>
        <source>Question existentielle : GO ou pas GO...</source>
        <translation>존재론적 질문: GO냐 GO가 아니냐...</translation>
    </message>
    <message>
        <source>Réglage fin du bouton panique...</source>
        <translation>패닉 버튼 미세 조정 중...</translation>
    </message>
    <message>
        <source>Vérification que personne n&apos;a débranché...</source>
        <translation>아무도 플러그를 뽑지 않았는지 확인 중...</translation>
    </message>
    <message>
        <source>Rituel porte-bonheur avant le lever de rideau...</source>
        <translation>막 오르기 전 행운의 의식 중...</translation>
    </message>
    <message>
        <source>Chargement du café de secours...</source>
        <translation>비상용 커피 충전 중...</translation>
    </message>
    <message>
        <source>OSC actif - {host}:{port}</source>
        <translation>OSC 활성 - {host}:{port}</translation>
    </message>
    <message>
        <source>OSC désactivé</source>
        <translation>OSC 비활성</translation>
    </message>
    <message>
        <source>MCP actif - {host}:{port}</source>
        <translation>MCP 활성 - {host}:{port}</translation>
    </message>
    <message>
        <source>MCP désactivé</source>
        <translation>MCP 비활성</translation>
    </message>
    <message>
        <source>✓ Jeton régénéré - l&apos;ancien jeton n&apos;est plus valide</source>
        <translation>✓ 토큰이 재생성되었습니다 - 이전 토큰은 더 이상 유효하지 않습니다</translation>
    </message>
    <message>
        <source>Double-cliquer sur un enfant dans la cue list pour l&apos;éditer.</source>
        <translation>cue 리스트에서 하위 항목을 더블 클릭하여 편집하세요.</translation>
    </message>
    <message>
        <source>Aperçu :</source>
        <translation>미리보기:</translation>
    </message>
    <message>
        <source>valeurs séparées par des espaces</source>
        <translation>공백으로 구분된 값</translation>
    </message>
    <message>
        <source>Stopper la cue quand terminé</source>
        <translation>완료 시 cue 정지</translation>
    </message>
    <message>
        <source>Cue cible :</source>
        <translation>대상 cue:</translation>
    </message>
    <message>
        <source>Durée :</source>
        <translation>길이:</translation>
    </message>
    <message>
        <source>Échelle X/Y :</source>
        <translation>X/Y 배율:</translation>
    </message>
    <message>
        <source>Coworking : versions différentes, connexion refusée</source>
        <translation>코워킹: 버전이 달라 연결이 거부되었습니다</translation>
    </message>
    <message>
        <source>Coworking : connexion refusée par l&apos;hôte</source>
        <translation>코워킹: 호스트가 연결을 거부했습니다</translation>
    </message>
    <message>
        <source>Copier master + 10 canaux → disponible dans le Mixer Routing des cues</source>
        <translation>마스터 + 10채널 복사 → cue의 믹서 / 라우팅에서 사용 가능</translation>
    </message>
    <message>
        <source>Résolution:</source>
        <translation>해상도:</translation>
    </message>
    <message>
        <source>Bézier</source>
        <translation>베지어</translation>
    </message>
    <message>
        <source>0.0 = pas de blend  |  1.0 = blend complet sur ce bord</source>
        <translation>0.0 = 블렌드 없음  |  1.0 = 이 가장자리 전체 블렌드</translation>
    </message>
    <message>
        <source>Empêche le déclenchement accidentel de deux GO consécutifs trop rapprochés.
Si GO est déclenché avant la fin du délai, il est ignoré.</source>
        <translation>너무 짧은 간격으로 GO가 두 번 연속 실행되는 것을 방지합니다.
지연 시간이 끝나기 전에 GO가 실행되면 무시됩니다.</translation>
    </message>
    <message>
        <source>En mode fondu : le volume descend à -∞ dB et l&apos;opacité à 0
sur la durée configurée, puis tout s&apos;arrête.</source>
        <translation>Fade 모드: 설정된 시간 동안 볼륨이 -∞ dB로, 불투명도가 0으로
내려간 뒤 모두 정지합니다.</translation>
    </message>
    <message>
        <source>Chaque sortie nommée correspond à une interface physique.
Les patch channels lui seront assignés dans l&apos;onglet Patch.</source>
        <translation>이름이 지정된 각 출력은 물리적 인터페이스에 대응합니다.
패치 채널은 Patch 탭에서 할당됩니다.</translation>
    </message>
    <message>
        <source>(Sortie par défaut du système)</source>
        <translation>(시스템 기본 출력)</translation>
    </message>
    <message>
        <source>Cocher pour router un canal patch vers une sortie audio.</source>
        <translation>패치 채널을 오디오 출력으로 라우팅하려면 체크하세요.</translation>
    </message>
    <message>
        <source>Nommez chaque sortie physique.
Les surfaces y feront référence par ce nom.</source>
        <translation>각 물리적 출력의 이름을 지정하세요.
서페이스가 이 이름으로 참조합니다.</translation>
    </message>
    <message>
        <source>Écran 0</source>
        <translation>화면 0</translation>
    </message>
    <message>
        <source>Écran {n} (non connecté)</source>
        <translation>화면 {n} (연결되지 않음)</translation>
    </message>
    <message>
        <source>Interface {n} (indisponible)</source>
        <translation>인터페이스 {n} (사용 불가)</translation>
    </message>
    <message>
        <source>Tester le patch sélectionné</source>
        <translation>선택한 패치 테스트</translation>
    </message>
    <message>
        <source>Serveur OSC entrant (contrôle distant)</source>
        <translation>수신 OSC 서버 (원격 제어)</translation>
    </message>
    <message>
        <source>Adresses reçues :
  /tvx/go  /tvx/stop  /tvx/pause  /tvx/resume
  /tvx/next  /tvx/prev
  /tvx/cue/go [num]  /tvx/cue/stop [num]</source>
        <translation>수신 주소:
  /tvx/go  /tvx/stop  /tvx/pause  /tvx/resume
  /tvx/next  /tvx/prev
  /tvx/cue/go [num]  /tvx/cue/stop [num]</translation>
    </message>
    <message>
        <source>Ports MIDI de sortie - pour les cues MIDI (4 max)</source>
        <translation>MIDI 출력 포트 - MIDI cue용 (최대 4개)</translation>
    </message>
    <message>
        <source>(désactivé)</source>
        <translation>(비활성)</translation>
    </message>
    <message>
        <source>Actualiser les ports de sortie</source>
        <translation>출력 포트 새로 고침</translation>
    </message>
    <message>
        <source>Ports MIDI d&apos;entrée - contrôle du logiciel (4 max)</source>
        <translation>MIDI 입력 포트 - 소프트웨어 제어용 (최대 4개)</translation>
    </message>
    <message>
        <source>Actualiser les ports d&apos;entrée</source>
        <translation>입력 포트 새로 고침</translation>
    </message>
    <message>
        <source>Ces ports reçoivent les commandes MIDI (raccourcis MIDI, console de sortie).
Ouverts automatiquement au démarrage.</source>
        <translation>이 포트는 MIDI 명령(MIDI 단축키, 출력 콘솔)을 수신합니다.
시작 시 자동으로 열립니다.</translation>
    </message>
    <message>
        <source>Cliquer &apos;MIDI Learn&apos; puis envoyer un message CC ou Note depuis votre contrôleur.</source>
        <translation>&apos;MIDI Learn&apos;을 클릭한 다음 컨트롤러에서 CC 또는 Note 메시지를 보내세요.</translation>
    </message>
    <message>
        <source>1 = actif, 0 = coupé</source>
        <translation>1 = 활성, 0 = 차단</translation>
    </message>
    <message>
        <source>1 = actif, 0 = mute</source>
        <translation>1 = 활성, 0 = 뮤트</translation>
    </message>
    <message>
        <source>1 = activer, 0 = off</source>
        <translation>1 = 켜기, 0 = 끄기</translation>
    </message>
    <message>
        <source>1 = appui, 0 = relâche</source>
        <translation>1 = 누름, 0 = 놓음</translation>
    </message>
    <message>
        <source>1 = blackout, 0 = restaurer</source>
        <translation>1 = 블랙아웃, 0 = 복원</translation>
    </message>
    <message>
        <source>1 = bypassée, 0 = active</source>
        <translation>1 = 바이패스, 0 = 활성</translation>
    </message>
    <message>
        <source>1 = flash, 0 = off</source>
        <translation>1 = Flash, 0 = 끄기</translation>
    </message>
    <message>
        <source>1 = mute actif, 0 = off</source>
        <translation>1 = 뮤트 켜짐, 0 = 끄기</translation>
    </message>
    <message>
        <source>1 = visible, 0 = masquée</source>
        <translation>1 = 표시, 0 = 숨김</translation>
    </message>
    <message>
        <source>Activer/désactiver un groupe de mute</source>
        <translation>뮤트 그룹 켜기/끄기</translation>
    </message>
    <message>
        <source>Afficher/masquer une source</source>
        <translation>소스 표시/숨기기</translation>
    </message>
    <message>
        <source>Aller à une cue d&apos;un playback</source>
        <translation>플레이백의 cue로 이동</translation>
    </message>
    <message>
        <source>Arrêter cue</source>
        <translation>cue 정지</translation>
    </message>
    <message>
        <source>Arrêter l&apos;enregistrement</source>
        <translation>녹화 중지</translation>
    </message>
    <message>
        <source>Arrêter le média de la layer sélectionnée</source>
        <translation>선택한 레이어의 미디어 정지</translation>
    </message>
    <message>
        <source>Arrêter le stream</source>
        <translation>스트림 중지</translation>
    </message>
    <message>
        <source>BPM</source>
        <translation>BPM</translation>
    </message>
    <message>
        <source>Blackout</source>
        <translation>블랙아웃</translation>
    </message>
    <message>
        <source>Blackout général (DBO)</source>
        <translation>전체 블랙아웃 (DBO)</translation>
    </message>
    <message>
        <source>Bouton d&apos;executor (appui)</source>
        <translation>익스큐터 버튼 (누름)</translation>
    </message>
    <message>
        <source>Bouton d&apos;executor (relâche)</source>
        <translation>익스큐터 버튼 (놓음)</translation>
    </message>
    <message>
        <source>Bus (2 chiffres : 01-16)</source>
        <translation>버스 (2자리: 01-16)</translation>
    </message>
    <message>
        <source>Bus Mix (1-6)</source>
        <translation>Mix 버스 (1-6)</translation>
    </message>
    <message>
        <source>Bypasser/rétablir une layer</source>
        <translation>레이어 바이패스/복원</translation>
    </message>
    <message>
        <source>Canal</source>
        <translation>채널</translation>
    </message>
    <message>
        <source>Canal (2 chiffres : 01-32)</source>
        <translation>채널 (2자리: 01-32)</translation>
    </message>
    <message>
        <source>Canal d&apos;entrée (1-16)</source>
        <translation>입력 채널 (1-16)</translation>
    </message>
    <message>
        <source>Case</source>
        <translation>슬롯</translation>
    </message>
    <message>
        <source>Changer de scène (par index)</source>
        <translation>장면 변경 (인덱스)</translation>
    </message>
    <message>
        <source>Changer de scène (par nom)</source>
        <translation>장면 변경 (이름)</translation>
    </message>
    <message>
        <source>Charger une cue (sans démarrer)</source>
        <translation>cue 불러오기 (시작하지 않음)</translation>
    </message>
    <message>
        <source>Circuit - Niveau (0–255)</source>
        <translation>회로 - 레벨 (0–255)</translation>
    </message>
    <message>
        <source>Clip</source>
        <translation>클립</translation>
    </message>
    <message>
        <source>Colonne</source>
        <translation>열</translation>
    </message>
    <message>
        <source>Colonne précédente</source>
        <translation>이전 열</translation>
    </message>
    <message>
        <source>Colonne suivante</source>
        <translation>다음 열</translation>
    </message>
    <message>
        <source>Commande MA (ex : Go+ Executor 201)</source>
        <translation>MA 명령 (예: Go+ Executor 201)</translation>
    </message>
    <message>
        <source>Couper/rétablir le son d&apos;une source</source>
        <translation>소스 소리 끄기/복원</translation>
    </message>
    <message>
        <source>Couper/rétablir un bus Mix</source>
        <translation>Mix 버스 끄기/복원</translation>
    </message>
    <message>
        <source>Couper/rétablir un canal d&apos;entrée</source>
        <translation>입력 채널 끄기/복원</translation>
    </message>
    <message>
        <source>Cue précédente</source>
        <translation>이전 cue</translation>
    </message>
    <message>
        <source>Cue suivante</source>
        <translation>다음 cue</translation>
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
        <translation>델타 (-255–+255)</translation>
    </message>
    <message>
        <source>Durée (ms)</source>
        <translation>길이 (ms)</translation>
    </message>
    <message>
        <source>Déclencher un clip</source>
        <translation>클립 실행</translation>
    </message>
    <message>
        <source>Déclencher une colonne</source>
        <translation>열 실행</translation>
    </message>
    <message>
        <source>Démarrer cue</source>
        <translation>cue 시작</translation>
    </message>
    <message>
        <source>Démarrer l&apos;enregistrement</source>
        <translation>녹화 시작</translation>
    </message>
    <message>
        <source>Démarrer le stream</source>
        <translation>스트림 시작</translation>
    </message>
    <message>
        <source>Démuter un canal</source>
        <translation>채널 뮤트 해제</translation>
    </message>
    <message>
        <source>Execute (grille 1-10)</source>
        <translation>Execute (그리드 1-10)</translation>
    </message>
    <message>
        <source>Executor (1-10)</source>
        <translation>익스큐터 (1-10)</translation>
    </message>
    <message>
        <source>Executor (ex : 101)</source>
        <translation>익스큐터 (예: 101)</translation>
    </message>
    <message>
        <source>Executor (ex : 201)</source>
        <translation>익스큐터 (예: 201)</translation>
    </message>
    <message>
        <source>Fader (1-30)</source>
        <translation>페이더 (1-30)</translation>
    </message>
    <message>
        <source>Fader Main stéréo</source>
        <translation>Main 스테레오 페이더</translation>
    </message>
    <message>
        <source>Fader d&apos;executor</source>
        <translation>익스큐터 페이더</translation>
    </message>
    <message>
        <source>Fader d&apos;un DCA</source>
        <translation>DCA 페이더</translation>
    </message>
    <message>
        <source>Fader d&apos;un bus de mix</source>
        <translation>믹스 버스 페이더</translation>
    </message>
    <message>
        <source>Fader d&apos;un canal</source>
        <translation>채널 페이더</translation>
    </message>
    <message>
        <source>Flash (pleine intensité) d&apos;un canal</source>
        <translation>채널 Flash (최대 밝기)</translation>
    </message>
    <message>
        <source>Flash d&apos;un fader playback</source>
        <translation>플레이백 페이더 Flash</translation>
    </message>
    <message>
        <source>Flash d&apos;un playback</source>
        <translation>플레이백 Flash</translation>
    </message>
    <message>
        <source>GO</source>
        <translation>GO</translation>
    </message>
    <message>
        <source>GO (cue suivante)</source>
        <translation>GO (다음 cue)</translation>
    </message>
    <message>
        <source>GO sur cue numérotée</source>
        <translation>번호 지정 cue에 GO</translation>
    </message>
    <message>
        <source>GO sur un cuelist</source>
        <translation>cue 리스트에 GO</translation>
    </message>
    <message>
        <source>GO sur un executor</source>
        <translation>익스큐터에 GO</translation>
    </message>
    <message>
        <source>GO sur un fader playback</source>
        <translation>플레이백 페이더에 GO</translation>
    </message>
    <message>
        <source>GO sur un playback</source>
        <translation>플레이백에 GO</translation>
    </message>
    <message>
        <source>GO sur une cue précise (cuelist.cue)</source>
        <translation>특정 cue에 GO (cuelist.cue)</translation>
    </message>
    <message>
        <source>Grand Master</source>
        <translation>그랜드 마스터</translation>
    </message>
    <message>
        <source>Grand Master (0.0–1.0)</source>
        <translation>그랜드 마스터 (0.0–1.0)</translation>
    </message>
    <message>
        <source>Grand Master - Relatif (-255–+255)</source>
        <translation>그랜드 마스터 - 상대값 (-255–+255)</translation>
    </message>
    <message>
        <source>Grille (1-10)</source>
        <translation>그리드 (1-10)</translation>
    </message>
    <message>
        <source>Groupe de mute (1-6)</source>
        <translation>뮤트 그룹 (1-6)</translation>
    </message>
    <message>
        <source>Halt sur un cuelist</source>
        <translation>cue 리스트 Halt</translation>
    </message>
    <message>
        <source>ID de cue</source>
        <translation>cue ID</translation>
    </message>
    <message>
        <source>Index de colonne</source>
        <translation>열 인덱스</translation>
    </message>
    <message>
        <source>Index de la scène (1 = première)</source>
        <translation>장면 인덱스 (1 = 첫 번째)</translation>
    </message>
    <message>
        <source>Index de layer</source>
        <translation>레이어 인덱스</translation>
    </message>
    <message>
        <source>Index de step</source>
        <translation>스텝 인덱스</translation>
    </message>
    <message>
        <source>Intensité (0–1)</source>
        <translation>밝기 (0–1)</translation>
    </message>
    <message>
        <source>Intensité canal</source>
        <translation>채널 밝기</translation>
    </message>
    <message>
        <source>Intensité de groupe</source>
        <translation>그룹 밝기</translation>
    </message>
    <message>
        <source>Lancer macro</source>
        <translation>매크로 실행</translation>
    </message>
    <message>
        <source>Lancer scène</source>
        <translation>장면 실행</translation>
    </message>
    <message>
        <source>Lancer un preset</source>
        <translation>프리셋 실행</translation>
    </message>
    <message>
        <source>Lancer une colonne (par index)</source>
        <translation>열 실행 (인덱스)</translation>
    </message>
    <message>
        <source>Lancer une cue</source>
        <translation>cue 실행</translation>
    </message>
    <message>
        <source>Lancer/arrêter une colonne (par index)</source>
        <translation>열 실행/정지 (인덱스)</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>레이어</translation>
    </message>
    <message>
        <source>Lecture média</source>
        <translation>미디어 재생</translation>
    </message>
    <message>
        <source>Ligne de commande (tout faire)</source>
        <translation>명령줄 (모든 작업)</translation>
    </message>
    <message>
        <source>Liste de cues</source>
        <translation>cue 리스트</translation>
    </message>
    <message>
        <source>Macro - Arrêter (n° ou -1 pour toutes)</source>
        <translation>매크로 - 정지 (번호, 전체는 -1)</translation>
    </message>
    <message>
        <source>Macro - Exécuter</source>
        <translation>매크로 - 실행</translation>
    </message>
    <message>
        <source>Mettre en pause le média de la layer sélectionnée</source>
        <translation>선택한 레이어의 미디어 일시 정지</translation>
    </message>
    <message>
        <source>Mute group (1-6)</source>
        <translation>뮤트 그룹 (1-6)</translation>
    </message>
    <message>
        <source>Mute group on/off</source>
        <translation>뮤트 그룹 on/off</translation>
    </message>
    <message>
        <source>Muter un canal</source>
        <translation>채널 뮤트</translation>
    </message>
    <message>
        <source>Muter/démuter un bus de mix</source>
        <translation>믹스 버스 뮤트/뮤트 해제</translation>
    </message>
    <message>
        <source>Niveau (0-100)</source>
        <translation>레벨 (0-100)</translation>
    </message>
    <message>
        <source>Niveau (0-1000)</source>
        <translation>레벨 (0-1000)</translation>
    </message>
    <message>
        <source>Niveau (0-255)</source>
        <translation>레벨 (0-255)</translation>
    </message>
    <message>
        <source>Niveau (0.0-1.0)</source>
        <translation>레벨 (0.0-1.0)</translation>
    </message>
    <message>
        <source>Niveau (0.0–1.0)</source>
        <translation>레벨 (0.0–1.0)</translation>
    </message>
    <message>
        <source>Niveau (0–100)</source>
        <translation>레벨 (0–100)</translation>
    </message>
    <message>
        <source>Niveau (0–255)</source>
        <translation>레벨 (0–255)</translation>
    </message>
    <message>
        <source>Niveau (dB : -90 à +10)</source>
        <translation>레벨 (dB: -90 ~ +10)</translation>
    </message>
    <message>
        <source>Niveau (dB×100, -32768 = -∞, 1000 = +10dB)</source>
        <translation>레벨 (dB×100, -32768 = -∞, 1000 = +10dB)</translation>
    </message>
    <message>
        <source>Niveau d&apos;un executor</source>
        <translation>익스큐터 레벨</translation>
    </message>
    <message>
        <source>Niveau d&apos;un fader playback</source>
        <translation>플레이백 페이더 레벨</translation>
    </message>
    <message>
        <source>Niveau d&apos;un playback</source>
        <translation>플레이백 레벨</translation>
    </message>
    <message>
        <source>Niveau de cue</source>
        <translation>cue 레벨</translation>
    </message>
    <message>
        <source>Niveau du Grand Master</source>
        <translation>그랜드 마스터 레벨</translation>
    </message>
    <message>
        <source>Niveau du fader d&apos;un bus Mix (aux/monitor)</source>
        <translation>Mix 버스 페이더 레벨 (aux/모니터)</translation>
    </message>
    <message>
        <source>Niveau du fader d&apos;un canal d&apos;entrée</source>
        <translation>입력 채널 페이더 레벨</translation>
    </message>
    <message>
        <source>Niveau master</source>
        <translation>마스터 레벨</translation>
    </message>
    <message>
        <source>Niveau submaster</source>
        <translation>서브마스터 레벨</translation>
    </message>
    <message>
        <source>Nom de la scène</source>
        <translation>장면 이름</translation>
    </message>
    <message>
        <source>Nom de la source</source>
        <translation>소스 이름</translation>
    </message>
    <message>
        <source>Nom de la source média</source>
        <translation>미디어 소스 이름</translation>
    </message>
    <message>
        <source>Numéro de cue</source>
        <translation>cue 번호</translation>
    </message>
    <message>
        <source>Position du playhead</source>
        <translation>플레이헤드 위치</translation>
    </message>
    <message>
        <source>Pre-wait (attente avant lancement)</source>
        <translation>사전 대기 (실행 전 대기)</translation>
    </message>
    <message>
        <source>Post-wait (attente après fin)</source>
        <translation>사후 대기 (종료 후 대기)</translation>
    </message>
    <message>
        <source>Auto-follow (enchaîne à la fin de la cue)</source>
        <translation>Auto-follow (cue 종료 시 이어서 실행)</translation>
    </message>
    <message>
        <source>Auto-continue (enchaîne au lancement de la cue)</source>
        <translation>Auto-continue (cue 시작 시 이어서 실행)</translation>
    </message>
    <message>
        <source>Numéro de cuelist</source>
        <translation>cue 리스트 번호</translation>
    </message>
    <message>
        <source>Numéro de groupe</source>
        <translation>그룹 번호</translation>
    </message>
    <message>
        <source>Numéro de macro</source>
        <translation>매크로 번호</translation>
    </message>
    <message>
        <source>Numéro de preset</source>
        <translation>프리셋 번호</translation>
    </message>
    <message>
        <source>Numéro de scène</source>
        <translation>장면 번호</translation>
    </message>
    <message>
        <source>Numéro de scène (0-99)</source>
        <translation>장면 번호 (0-99)</translation>
    </message>
    <message>
        <source>Numéro submaster</source>
        <translation>서브마스터 번호</translation>
    </message>
    <message>
        <source>N° book (1–63)</source>
        <translation>북 번호 (1–63)</translation>
    </message>
    <message>
        <source>N° circuit (1–512)</source>
        <translation>회로 번호 (1–512)</translation>
    </message>
    <message>
        <source>N° de cue</source>
        <translation>cue 번호</translation>
    </message>
    <message>
        <source>N° de cue (0-99)</source>
        <translation>cue 번호 (0-99)</translation>
    </message>
    <message>
        <source>N° de macro</source>
        <translation>매크로 번호</translation>
    </message>
    <message>
        <source>N° de macro (-1 = toutes)</source>
        <translation>매크로 번호 (-1 = 전체)</translation>
    </message>
    <message>
        <source>N° de scène (0-99)</source>
        <translation>장면 번호 (0-99)</translation>
    </message>
    <message>
        <source>N° de snippet (0-99)</source>
        <translation>스니펫 번호 (0-99)</translation>
    </message>
    <message>
        <source>N° submaster</source>
        <translation>서브마스터 번호</translation>
    </message>
    <message>
        <source>Opacité (0.0-1.0)</source>
        <translation>불투명도 (0.0-1.0)</translation>
    </message>
    <message>
        <source>Opacité d&apos;une layer</source>
        <translation>레이어 불투명도</translation>
    </message>
    <message>
        <source>Opacité de la layer sélectionnée</source>
        <translation>선택한 레이어의 불투명도</translation>
    </message>
    <message>
        <source>Pad - Basculer vers registre PRÉPA (X2)</source>
        <translation>Pad - 준비(PRÉPA) 레지스터로 전환 (X2)</translation>
    </message>
    <message>
        <source>Pad - Basculer vers registre SCENE (X1)</source>
        <translation>Pad - 무대(SCENE) 레지스터로 전환 (X1)</translation>
    </message>
    <message>
        <source>Pad - Blackout (bascule)</source>
        <translation>Pad - Blackout (토글)</translation>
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
        <translation>Pad - Freeze (토글)</translation>
    </message>
    <message>
        <source>Pad - Full (niveau plein)</source>
        <translation>Pad - Full (최대 레벨)</translation>
    </message>
    <message>
        <source>Pad - GO (séquence courante)</source>
        <translation>Pad - GO (현재 시퀀스)</translation>
    </message>
    <message>
        <source>Pad - Highlight (bascule)</source>
        <translation>Pad - Highlight (토글)</translation>
    </message>
    <message>
        <source>Pad - Niveau en % (0–100)</source>
        <translation>Pad - 레벨 % (0–100)</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>페이지</translation>
    </message>
    <message>
        <source>Pan (0.0=G, 0.5=C, 1.0=D)</source>
        <translation>팬 (0.0=L, 0.5=C, 1.0=R)</translation>
    </message>
    <message>
        <source>Pan d&apos;un canal</source>
        <translation>채널 팬</translation>
    </message>
    <message>
        <source>Panic (Stop All)</source>
        <translation>패닉 (Stop All)</translation>
    </message>
    <message>
        <source>Pause (effets audio en decay naturel)</source>
        <translation>일시 정지 (오디오 효과는 자연스럽게 감쇠)</translation>
    </message>
    <message>
        <source>Pause / Reprendre</source>
        <translation>일시 정지 / 재개</translation>
    </message>
    <message>
        <source>Pause d&apos;une cue précise</source>
        <translation>특정 cue 일시 정지</translation>
    </message>
    <message>
        <source>Pause média</source>
        <translation>미디어 일시 정지</translation>
    </message>
    <message>
        <source>Pause sur un fader playback</source>
        <translation>플레이백 페이더 일시 정지</translation>
    </message>
    <message>
        <source>Pause sur un playback</source>
        <translation>플레이백 일시 정지</translation>
    </message>
    <message>
        <source>Piste (0=toutes)</source>
        <translation>트랙 (0=전체)</translation>
    </message>
    <message>
        <source>Playback (1-10)</source>
        <translation>플레이백 (1-10)</translation>
    </message>
    <message>
        <source>Position fader (0–255)</source>
        <translation>페이더 위치 (0–255)</translation>
    </message>
    <message>
        <source>Position playback</source>
        <translation>플레이백 위치</translation>
    </message>
    <message>
        <source>Position xfade (0–255)</source>
        <translation>크로스페이드 위치 (0–255)</translation>
    </message>
    <message>
        <source>Pourcentage (0–100)</source>
        <translation>백분율 (0–100)</translation>
    </message>
    <message>
        <source>Prévisualiser cue</source>
        <translation>cue 미리보기</translation>
    </message>
    <message>
        <source>Rappeler un snippet</source>
        <translation>스니펫 불러오기</translation>
    </message>
    <message>
        <source>Rappeler une cue console</source>
        <translation>콘솔 cue 불러오기</translation>
    </message>
    <message>
        <source>Rappeler une scène</source>
        <translation>장면 불러오기</translation>
    </message>
    <message>
        <source>Rappeler une scène (banque A)</source>
        <translation>장면 불러오기 (뱅크 A)</translation>
    </message>
    <message>
        <source>Rappeler une scène (banque B)</source>
        <translation>장면 불러오기 (뱅크 B)</translation>
    </message>
    <message>
        <source>Release d&apos;un playback</source>
        <translation>플레이백 Release</translation>
    </message>
    <message>
        <source>Release sur un cuelist</source>
        <translation>cue 리스트 Release</translation>
    </message>
    <message>
        <source>Relâcher un groupe (override)</source>
        <translation>그룹 해제 (오버라이드)</translation>
    </message>
    <message>
        <source>Reprendre</source>
        <translation>재개</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>Resume sur un cuelist</source>
        <translation>cue 리스트 Resume</translation>
    </message>
    <message>
        <source>Régler le BPM</source>
        <translation>BPM 설정</translation>
    </message>
    <message>
        <source>Scène précédente</source>
        <translation>이전 장면</translation>
    </message>
    <message>
        <source>Scène suivante</source>
        <translation>다음 장면</translation>
    </message>
    <message>
        <source>Stop (coupe tout immédiatement)</source>
        <translation>Stop (모두 즉시 차단)</translation>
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
        <translation>번호 지정 cue 정지</translation>
    </message>
    <message>
        <source>Stop média</source>
        <translation>미디어 정지</translation>
    </message>
    <message>
        <source>Submaster - Flash (0=relâche, 255=flash)</source>
        <translation>서브마스터 - Flash (0=놓음, 255=Flash)</translation>
    </message>
    <message>
        <source>Submaster - Kill all</source>
        <translation>서브마스터 - Kill all</translation>
    </message>
    <message>
        <source>Submaster - Master général (0–255)</source>
        <translation>서브마스터 - 전체 마스터 (0–255)</translation>
    </message>
    <message>
        <source>Submaster - Niveau (0–255)</source>
        <translation>서브마스터 - 레벨 (0–255)</translation>
    </message>
    <message>
        <source>Submaster - Sélectionner book (1–63)</source>
        <translation>서브마스터 - 북 선택 (1–63)</translation>
    </message>
    <message>
        <source>Sélectionner une layer (par index)</source>
        <translation>레이어 선택 (인덱스)</translation>
    </message>
    <message>
        <source>Séquence - Aller au step (index)</source>
        <translation>시퀀스 - 스텝으로 이동 (인덱스)</translation>
    </message>
    <message>
        <source>Séquence - Aller à la cue (ID)</source>
        <translation>시퀀스 - cue로 이동 (ID)</translation>
    </message>
    <message>
        <source>Séquence - Charger cue X2 et GO</source>
        <translation>시퀀스 - X2에 cue 불러오기 후 GO</translation>
    </message>
    <message>
        <source>Séquence - Crossfade (0–255)</source>
        <translation>시퀀스 - 크로스페이드 (0–255)</translation>
    </message>
    <message>
        <source>Séquence - Fader X1 Scene (0–255)</source>
        <translation>시퀀스 - X1 무대 페이더 (0–255)</translation>
    </message>
    <message>
        <source>Séquence - Fader X2 Prépa (0–255)</source>
        <translation>시퀀스 - X2 준비 페이더 (0–255)</translation>
    </message>
    <message>
        <source>Séquence - GO</source>
        <translation>시퀀스 - GO</translation>
    </message>
    <message>
        <source>Séquence - GO BACK</source>
        <translation>시퀀스 - GO BACK</translation>
    </message>
    <message>
        <source>Séquence - Master de scène (0–255)</source>
        <translation>시퀀스 - 장면 마스터 (0–255)</translation>
    </message>
    <message>
        <source>Séquence - Pause / Reprendre</source>
        <translation>시퀀스 - 일시 정지 / 재개</translation>
    </message>
    <message>
        <source>Séquence - Step précédent</source>
        <translation>시퀀스 - 이전 스텝</translation>
    </message>
    <message>
        <source>Séquence - Step suivant</source>
        <translation>시퀀스 - 다음 스텝</translation>
    </message>
    <message>
        <source>Tap tempo</source>
        <translation>탭 템포</translation>
    </message>
    <message>
        <source>Transition (type + durée)</source>
        <translation>트랜지션 (유형 + 길이)</translation>
    </message>
    <message>
        <source>Type (Fade, Cut, Stinger...)</source>
        <translation>Type (Fade, Cut, Stinger...)</translation>
    </message>
    <message>
        <source>Vider une layer</source>
        <translation>레이어 비우기</translation>
    </message>
    <message>
        <source>Volume d&apos;une source</source>
        <translation>소스 볼륨</translation>
    </message>
    <message>
        <source>cuelist.cue (ex : 1.5)</source>
        <translation>cuelist.cue (예: 1.5)</translation>
    </message>
    <message>
        <source>Démarrage</source>
        <translation>시작</translation>
    </message>
    <message>
        <source>  Nouveau Torvaline</source>
        <translation>  새 Torvaline</translation>
    </message>
    <message>
        <source>Créer un projet vide</source>
        <translation>빈 프로젝트 만들기</translation>
    </message>
    <message>
        <source>  Ouvrir un projet</source>
        <translation>  프로젝트 열기</translation>
    </message>
    <message>
        <source>Parcourir les fichiers .tvx</source>
        <translation>.tvx 파일 찾아보기</translation>
    </message>
    <message>
        <source>Projets récents</source>
        <translation>최근 프로젝트</translation>
    </message>
    <message>
        <source>Aucun projet récent</source>
        <translation>최근 프로젝트 없음</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>종료</translation>
    </message>
    <message>
        <source>Mise à jour disponible</source>
        <translation>업데이트 가능</translation>
    </message>
    <message>
        <source>Télécharger</source>
        <translation>다운로드</translation>
    </message>
    <message>
        <source>Ouvrir un projet Torvaline</source>
        <translation>Torvaline 프로젝트 열기</translation>
    </message>
    <message>
        <source>Torvaline (*.tvx);;Tous les fichiers (*)</source>
        <translation>Torvaline (*.tvx);;모든 파일 (*)</translation>
    </message>
    <message>
        <source>Prêt</source>
        <translation>준비됨</translation>
    </message>
    <message>
        <source>Fichier</source>
        <translation>파일</translation>
    </message>
    <message>
        <source>Nouveau projet</source>
        <translation>새 프로젝트</translation>
    </message>
    <message>
        <source>Ouvrir...</source>
        <translation>열기...</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>Enregistrer sous...</source>
        <translation>다른 이름으로 저장...</translation>
    </message>
    <message>
        <source>Aide</source>
        <translation>도움말</translation>
    </message>
    <message>
        <source>LICENCE</source>
        <translation>라이선스</translation>
    </message>
    <message>
        <source>LICENCES TIERCES</source>
        <translation>타사 라이선스</translation>
    </message>
    <message>
        <source>Voir les journaux</source>
        <translation>로그 보기</translation>
    </message>
    <message>
        <source>À propos de Torvaline</source>
        <translation>Torvaline 정보</translation>
    </message>
    <message>
        <source>Placer le playhead</source>
        <translation>플레이헤드 배치</translation>
    </message>
    <message>
        <source>Verrouiller le déplacement des cues (drag &amp; drop)</source>
        <translation>cue 이동 잠금 (드래그 앤 드롭)</translation>
    </message>
    <message>
        <source>Inspector</source>
        <translation>인스펙터</translation>
    </message>
    <message>
        <source>Afficher / Masquer l&apos;inspector (Ctrl+I)</source>
        <translation>인스펙터 표시 / 숨기기 (Ctrl+I)</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>환경설정</translation>
    </message>
    <message>
        <source>Préférences</source>
        <translation>환경설정</translation>
    </message>
    <message>
        <source>Console de sortie générale (Master + 10 canaux)</source>
        <translation>메인 출력 콘솔 (Master + 10채널)</translation>
    </message>
    <message>
        <source>Moniteur de prévisualisation vidéo</source>
        <translation>비디오 미리보기 모니터</translation>
    </message>
    <message>
        <source>Erreur</source>
        <translation>오류</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir:</source>
        <translation>열 수 없음:</translation>
    </message>
    <message>
        <source>Enregistrer sous</source>
        <translation>다른 이름으로 저장</translation>
    </message>
    <message>
        <source>Créer un bundle...</source>
        <translation>번들 만들기...</translation>
    </message>
    <message>
        <source>Créer un bundle</source>
        <translation>번들 만들기</translation>
    </message>
    <message>
        <source>Nommer le bundle :</source>
        <translation>번들 이름 지정:</translation>
    </message>
    <message>
        <source>Nom du dossier :</source>
        <translation>폴더 이름:</translation>
    </message>
    <message>
        <source>Nom du fichier .tvx :</source>
        <translation>tvx 파일 이름:</translation>
    </message>
    <message>
        <source>Créer</source>
        <translation>만들기</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Commandes OSC</source>
        <translation>OSC 명령</translation>
    </message>
    <message>
        <source>Envoyer les commandes en UDP à {adresse}.</source>
        <translation>{adresse}(으)로 UDP 명령을 보내세요.</translation>
    </message>
    <message>
        <source>Liste lisible aussi en OSC Query : {url}</source>
        <translation>OSC Query로도 목록을 읽을 수 있습니다: {url}</translation>
    </message>
    <message>
        <source>Le serveur OSC entrant est arrêté : l&apos;activer dans Préférences &gt; OSC.</source>
        <translation>수신 OSC 서버가 중지되어 있습니다: 환경설정 &gt; OSC에서 켜세요.</translation>
    </message>
    <message>
        <source>Il n&apos;écoute que sur cet ordinateur : pour piloter depuis le réseau, choisir une autre interface dans Préférences &gt; OSC.</source>
        <translation>이 컴퓨터에서만 수신합니다: 네트워크에서 제어하려면 환경설정 &gt; OSC에서 다른 인터페이스를 선택하세요.</translation>
    </message>
    <message>
        <source>Accepter aussi l&apos;OSC en TCP</source>
        <translation>TCP OSC도 허용</translation>
    </message>
    <message>
        <source>Désactivé par défaut. À activer pour un contrôleur qui n&apos;envoie qu&apos;en TCP : même numéro de port que l&apos;UDP, les deux encadrements TCP (OSC 1.0 et OSC 1.1 SLIP) sont reconnus automatiquement.</source>
        <translation>기본적으로 꺼져 있습니다. TCP로만 보내는 컨트롤러에 사용하세요: UDP와 같은 포트 번호를 쓰며, 두 가지 TCP 프레이밍(OSC 1.0 및 OSC 1.1 SLIP)을 자동으로 인식합니다.</translation>
    </message>
    <message>
        <source>UDP uniquement</source>
        <translation>UDP만</translation>
    </message>
    <message>
        <source>UDP et TCP</source>
        <translation>UDP 및 TCP</translation>
    </message>
    <message>
        <source>UDP uniquement (TCP indisponible : {raison})</source>
        <translation>UDP만 (TCP 사용 불가: {raison})</translation>
    </message>
    <message>
        <source>Transport : {etat}</source>
        <translation>전송: {etat}</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>주소</translation>
    </message>
    <message>
        <source>Argument</source>
        <translation>인수</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>설명</translation>
    </message>
    <message>
        <source>Exemple</source>
        <translation>예시</translation>
    </message>
    <message>
        <source>numéro de cue</source>
        <translation>cue 번호</translation>
    </message>
    <message>
        <source>aucun</source>
        <translation>없음</translation>
    </message>
    <message>
        <source>Réglages OSC...</source>
        <translation>OSC 설정...</translation>
    </message>
    <message>
        <source>GO - avancer le playhead</source>
        <translation>GO - 플레이헤드 전진</translation>
    </message>
    <message>
        <source>Reprendre la lecture</source>
        <translation>재생 재개</translation>
    </message>
    <message>
        <source>Cue suivante (playhead +1)</source>
        <translation>다음 cue (플레이헤드 +1)</translation>
    </message>
    <message>
        <source>Cue précédente (playhead -1)</source>
        <translation>이전 cue (플레이헤드 -1)</translation>
    </message>
    <message>
        <source>GO sur la cue numérotée</source>
        <translation>번호 지정 cue에 GO</translation>
    </message>
    <message>
        <source>Stop la cue numérotée</source>
        <translation>번호 지정 cue 정지</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>À propos</source>
        <translation>정보</translation>
    </message>
    <message>
        <source>  Next: -- (fin)</source>
        <translation>  다음: -- (끝)</translation>
    </message>
    <message>
        <source>Aucune cue sélectionnée</source>
        <translation>선택된 cue 없음</translation>
    </message>
    <message>
        <source>Identité</source>
        <translation>정보</translation>
    </message>
    <message>
        <source>Numéro:</source>
        <translation>번호:</translation>
    </message>
    <message>
        <source>Nom:</source>
        <translation>이름:</translation>
    </message>
    <message>
        <source>Notes:</source>
        <translation>메모:</translation>
    </message>
    <message>
        <source>Armée</source>
        <translation>활성화됨</translation>
    </message>
    <message>
        <source>Marquée</source>
        <translation>표시됨</translation>
    </message>
    <message>
        <source>Timing</source>
        <translation>타이밍</translation>
    </message>
    <message>
        <source>Pre-wait:</source>
        <translation>사전 대기:</translation>
    </message>
    <message>
        <source>Post-wait:</source>
        <translation>사후 대기:</translation>
    </message>
    <message>
        <source>Auto-follow (lance la suivante quand celle-ci est terminée)</source>
        <translation>Auto-follow (이 cue가 끝나면 다음 cue 실행)</translation>
    </message>
    <message>
        <source>Auto-continue (lance la suivante en même temps)</source>
        <translation>Auto-continue (다음 cue를 동시에 실행)</translation>
    </message>
    <message>
        <source>Réglages</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>Fichier Audio</source>
        <translation>오디오 파일</translation>
    </message>
    <message>
        <source>Fichier:</source>
        <translation>파일:</translation>
    </message>
    <message>
        <source>Début:</source>
        <translation>시작:</translation>
    </message>
    <message>
        <source>Fin:</source>
        <translation>끝:</translation>
    </message>
    <message>
        <source>(fin du fichier)</source>
        <translation>(파일 끝)</translation>
    </message>
    <message>
        <source>Infini</source>
        <translation>무한</translation>
    </message>
    <message>
        <source>fois</source>
        <translation>회</translation>
    </message>
    <message>
        <source>Forme d&apos;onde</source>
        <translation>파형</translation>
    </message>
    <message>
        <source>Fichier Vidéo</source>
        <translation>비디오 파일</translation>
    </message>
    <message>
        <source>Géométrie</source>
        <translation>지오메트리</translation>
    </message>
    <message>
        <source>Effets</source>
        <translation>효과</translation>
    </message>
    <message>
        <source>Effets audio</source>
        <translation>오디오 효과</translation>
    </message>
    <message>
        <source>Vitesse:</source>
        <translation>속도:</translation>
    </message>
    <message>
        <source>Vitesse :</source>
        <translation>속도:</translation>
    </message>
    <message>
        <source>Vitesse de lecture</source>
        <translation>재생 속도</translation>
    </message>
    <message>
        <source>Vitesse de lecture (change aussi la hauteur, comme une bande à vitesse variable)</source>
        <translation>재생 속도 (가변 속도 테이프처럼 음높이도 바뀜)</translation>
    </message>
    <message>
        <source>Égaliseur 16 bandes</source>
        <translation>16밴드 이퀄라이저</translation>
    </message>
    <message>
        <source>Reverb</source>
        <translation>리버브</translation>
    </message>
    <message>
        <source>Délai</source>
        <translation>딜레이</translation>
    </message>
    <message>
        <source>Taille :</source>
        <translation>크기:</translation>
    </message>
    <message>
        <source>Amortissement :</source>
        <translation>댐핑:</translation>
    </message>
    <message>
        <source>Mix :</source>
        <translation>믹스:</translation>
    </message>
    <message>
        <source>Réinjection :</source>
        <translation>피드백:</translation>
    </message>
    <message>
        <source>Temps :</source>
        <translation>시간:</translation>
    </message>
    <message>
        <source>Égaliseur (Graves/Aigus)</source>
        <translation>이퀄라이저 (저음/고음)</translation>
    </message>
    <message>
        <source>Compresseur / Limiteur</source>
        <translation>컴프레서 / 리미터</translation>
    </message>
    <message>
        <source>Graves :</source>
        <translation>저음:</translation>
    </message>
    <message>
        <source>Aigus :</source>
        <translation>고음:</translation>
    </message>
    <message>
        <source>Seuil :</source>
        <translation>임계값:</translation>
    </message>
    <message>
        <source>Ratio :</source>
        <translation>비율:</translation>
    </message>
    <message>
        <source>Gain de sortie :</source>
        <translation>출력 게인:</translation>
    </message>
    <message>
        <source>Activé</source>
        <translation>켜짐</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>채도</translation>
    </message>
    <message>
        <source>Contraste</source>
        <translation>대비</translation>
    </message>
    <message>
        <source>Luminosité</source>
        <translation>밝기</translation>
    </message>
    <message>
        <source>Noir et blanc</source>
        <translation>흑백</translation>
    </message>
    <message>
        <source>Sépia</source>
        <translation>세피아</translation>
    </message>
    <message>
        <source>Saturation :</source>
        <translation>채도:</translation>
    </message>
    <message>
        <source>Contraste :</source>
        <translation>대비:</translation>
    </message>
    <message>
        <source>Luminosité :</source>
        <translation>밝기:</translation>
    </message>
    <message>
        <source>Intensité :</source>
        <translation>강도:</translation>
    </message>
    <message>
        <source>Intensité effet :</source>
        <translation>효과 강도:</translation>
    </message>
    <message>
        <source>Plein écran</source>
        <translation>전체 화면</translation>
    </message>
    <message>
        <source>Opacité:</source>
        <translation>불투명도:</translation>
    </message>
    <message>
        <source>Proportions liées</source>
        <translation>비율 고정</translation>
    </message>
    <message>
        <source>Conserver les proportions X/Y</source>
        <translation>X/Y 비율 유지</translation>
    </message>
    <message>
        <source>Position:</source>
        <translation>위치:</translation>
    </message>
    <message>
        <source>Rotation:</source>
        <translation>회전:</translation>
    </message>
    <message>
        <source>Mixer / Routing</source>
        <translation>믹서 / 라우팅</translation>
    </message>
    <message>
        <source>Master</source>
        <translation>Master</translation>
    </message>
    <message>
        <source>Cliquer pour saisir une valeur dB</source>
        <translation>클릭하여 dB 값 입력</translation>
    </message>
    <message>
        <source>📋 Coller les réglages console</source>
        <translation>📋 콘솔 설정 붙여넣기</translation>
    </message>
    <message>
        <source>Fichier Image</source>
        <translation>이미지 파일</translation>
    </message>
    <message>
        <source>Durée:</source>
        <translation>길이:</translation>
    </message>
    <message>
        <source>(tenu jusqu&apos;à stop)</source>
        <translation>(stop까지 유지)</translation>
    </message>
    <message>
        <source>Contenu du groupe</source>
        <translation>그룹 내용</translation>
    </message>
    <message>
        <source>＋ Ajouter un fichier</source>
        <translation>＋ 파일 추가</translation>
    </message>
    <message>
        <source>− Supprimer</source>
        <translation>− 삭제</translation>
    </message>
    <message>
        <source>Ajouter des fichiers</source>
        <translation>파일 추가</translation>
    </message>
    <message>
        <source>Sortie MIDI</source>
        <translation>MIDI 출력</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>포트:</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>메시지</translation>
    </message>
    <message>
        <source>+ Ajouter</source>
        <translation>+ 추가</translation>
    </message>
    <message>
        <source>- Supprimer</source>
        <translation>- 삭제</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>유형:</translation>
    </message>
    <message>
        <source>Canal:</source>
        <translation>채널:</translation>
    </message>
    <message>
        <source>Patch OSC</source>
        <translation>OSC 패치</translation>
    </message>
    <message>
        <source>Patch :</source>
        <translation>패치:</translation>
    </message>
    <message>
        <source>(manuel - host/port direct)</source>
        <translation>(수동 - 호스트/포트 직접 입력)</translation>
    </message>
    <message>
        <source>Action banque</source>
        <translation>뱅크 동작</translation>
    </message>
    <message>
        <source>Action :</source>
        <translation>동작:</translation>
    </message>
    <message>
        <source>Préférences - Torvaline</source>
        <translation>환경설정 - Torvaline</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Apparence</source>
        <translation>모양</translation>
    </message>
    <message>
        <source>Thème:</source>
        <translation>테마:</translation>
    </message>
    <message>
        <source>Protection GO (Tremble Time)</source>
        <translation>GO 보호 (Tremble Time)</translation>
    </message>
    <message>
        <source>Activer le délai minimum entre deux GO</source>
        <translation>GO 사이 최소 지연 시간 사용</translation>
    </message>
    <message>
        <source>Délai minimum:</source>
        <translation>최소 지연 시간:</translation>
    </message>
    <message>
        <source>Comportement Stop All (Ctrl+H)</source>
        <translation>Stop All 동작 (Ctrl+H)</translation>
    </message>
    <message>
        <source>Fondu avant arrêt (fade out)</source>
        <translation>정지 전 Fade (fade out)</translation>
    </message>
    <message>
        <source>Durée du fondu :</source>
        <translation>Fade 시간:</translation>
    </message>
    <message>
        <source>Routing</source>
        <translation>라우팅</translation>
    </message>
    <message>
        <source>Patch</source>
        <translation>Patch</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>추가</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>Interface:</source>
        <translation>인터페이스:</translation>
    </message>
    <message>
        <source>Canaux:</source>
        <translation>채널:</translation>
    </message>
    <message>
        <source>Rafraîchir interfaces</source>
        <translation>인터페이스 새로 고침</translation>
    </message>
    <message>
        <source>Canal patch</source>
        <translation>패치 채널</translation>
    </message>
    <message>
        <source>Noms des canaux physiques</source>
        <translation>물리 채널 이름</translation>
    </message>
    <message>
        <source>Surface multiscreen (s&apos;étend sur plusieurs sorties)</source>
        <translation>멀티스크린 서페이스 (여러 출력에 걸침)</translation>
    </message>
    <message>
        <source>Sorties supplémentaires :</source>
        <translation>추가 출력:</translation>
    </message>
    <message>
        <source>Nom de la sortie</source>
        <translation>출력 이름</translation>
    </message>
    <message>
        <source>Écran physique:</source>
        <translation>물리 화면:</translation>
    </message>
    <message>
        <source>Mire:</source>
        <translation>테스트 패턴:</translation>
    </message>
    <message>
        <source>Lancer la mire</source>
        <translation>테스트 패턴 시작</translation>
    </message>
    <message>
        <source>Arrêter la mire</source>
        <translation>테스트 패턴 정지</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>모드:</translation>
    </message>
    <message>
        <source>Linéaire</source>
        <translation>선형</translation>
    </message>
    <message>
        <source>Activer</source>
        <translation>켜기</translation>
    </message>
    <message>
        <source>Réinitialiser blend</source>
        <translation>블렌드 초기화</translation>
    </message>
    <message>
        <source>Réinitialiser keystone</source>
        <translation>키스톤 초기화</translation>
    </message>
    <message>
        <source>Raccourcis clavier</source>
        <translation>키보드 단축키</translation>
    </message>
    <message>
        <source>Raccourcis MIDI (MIDI Learn)</source>
        <translation>MIDI 단축키 (MIDI Learn)</translation>
    </message>
    <message>
        <source>Réinitialiser les défauts</source>
        <translation>기본값으로 초기화</translation>
    </message>
    <message>
        <source>Console de sortie</source>
        <translation>출력 콘솔</translation>
    </message>
    <message>
        <source>📋 Copier les réglages</source>
        <translation>📋 설정 복사</translation>
    </message>
    <message>
        <source>Reset tout à 0 dB</source>
        <translation>모두 0 dB로 초기화</translation>
    </message>
    <message>
        <source>Cliquer MIDI sur un fader pour assigner un contrôleur</source>
        <translation>페이더에서 MIDI를 클릭하여 컨트롤러 할당</translation>
    </message>
    <message>
        <source>Aucun port MIDI disponible</source>
        <translation>사용 가능한 MIDI 포트 없음</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir les ports MIDI</source>
        <translation>MIDI 포트를 열 수 없습니다</translation>
    </message>
    <message>
        <source>  Médias actifs</source>
        <translation>  활성 미디어</translation>
    </message>
    <message>
        <source>Arrêter ce média</source>
        <translation>이 미디어 정지</translation>
    </message>
    <message>
        <source>  (aucun média en lecture)</source>
        <translation>  (재생 중인 미디어 없음)</translation>
    </message>
    <message>
        <source>Ajouter Cue</source>
        <translation>cue 추가</translation>
    </message>
    <message>
        <source>Copier  Ctrl+C</source>
        <translation>복사  Ctrl+C</translation>
    </message>
    <message>
        <source>Coller  Ctrl+V</source>
        <translation>붙여넣기  Ctrl+V</translation>
    </message>
    <message>
        <source>Dupliquer</source>
        <translation>복제</translation>
    </message>
    <message>
        <source>Placer le playhead ici</source>
        <translation>여기에 플레이헤드 배치</translation>
    </message>
    <message>
        <source>Lire depuis le curseur</source>
        <translation>커서부터 재생</translation>
    </message>
    <message>
        <source>Curseur</source>
        <translation>커서</translation>
    </message>
    <message>
        <source>Cliquez dans la règle pour poser un curseur, puis lancez la lecture depuis cet instant</source>
        <translation>눈금자를 클릭해 커서를 놓은 다음 그 시점부터 재생하세요</translation>
    </message>
    <message>
        <source>Lance le bloc comme si le temps du curseur s&apos;était écoulé : médias placés au bon endroit, attentes à venir armées, commandes externes déjà passées non renvoyées. Entrée lance, Alt + flèches déplacent le curseur</source>
        <translation>커서 시점까지 시간이 흐른 것처럼 블록을 실행합니다: 미디어는 알맞은 위치에 놓이고, 남은 대기는 활성화되며, 이미 지나간 외부 명령은 다시 보내지 않습니다. Enter로 실행, Alt + 화살표로 커서 이동</translation>
    </message>
    <message>
        <source>Lecture depuis {t}</source>
        <translation>{t}부터 재생 중</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>볼륨</translation>
    </message>
    <message>
        <source>Éditer l&apos;enveloppe de volume : le gain varie dans le temps, directement sur la forme d&apos;onde</source>
        <translation>볼륨 엔벨로프 편집: 파형 위에서 직접 시간에 따른 게인 변화를 설정</translation>
    </message>
    <message>
        <source>Supprimer tous les points de l&apos;enveloppe de volume</source>
        <translation>볼륨 엔벨로프의 모든 점 삭제</translation>
    </message>
    <message>
        <source>Supprimer tous les points de l&apos;enveloppe de volume ?</source>
        <translation>볼륨 엔벨로프의 모든 점을 삭제하시겠습니까?</translation>
    </message>
    <message>
        <source>Enveloppe de volume</source>
        <translation>볼륨 엔벨로프</translation>
    </message>
    <message>
        <source>  Clic = ajouter un point  |  Glisser = déplacer  |  Clic droit ou Suppr = retirer  |  Flèches = clavier</source>
        <translation>  클릭 = 점 추가  |  드래그 = 이동  |  오른쪽 클릭 또는 Del = 제거  |  화살표 = 키보드</translation>
    </message>
    <message>
        <source>silence</source>
        <translation>무음</translation>
    </message>
    <message>
        <source>Point {i} sur {n} : {t}, {db}</source>
        <translation>{n}개 중 {i}번째 점: {t}, {db}</translation>
    </message>
    <message>
        <source>- Aucune source -</source>
        <translation>- 소스 없음 -</translation>
    </message>
    <message>
        <source>En attente</source>
        <translation>대기 중</translation>
    </message>
    <message>
        <source>Connecté</source>
        <translation>연결됨</translation>
    </message>
    <message>
        <source>Aucune source sélectionnée</source>
        <translation>선택된 소스 없음</translation>
    </message>
    <message>
        <source>Sombre</source>
        <translation>어둡게</translation>
    </message>
    <message>
        <source>Gris</source>
        <translation>회색</translation>
    </message>
    <message>
        <source>Clair</source>
        <translation>밝게</translation>
    </message>
    <message>
        <source>Appliquer</source>
        <translation>적용</translation>
    </message>
    <message>
        <source>Le thème est appliqué après validation (OK ou Appliquer).</source>
        <translation>테마는 확인(OK 또는 적용) 후 적용됩니다.</translation>
    </message>
    <message>
        <source>Aucun fichier</source>
        <translation>파일 없음</translation>
    </message>
    <message>
        <source>Fichier introuvable sur cette machine</source>
        <translation>이 컴퓨터에서 파일을 찾을 수 없습니다</translation>
    </message>
    <message>
        <source>(surface non locale)</source>
        <translation>(로컬이 아닌 서페이스)</translation>
    </message>
    <message>
        <source>Session coworking...</source>
        <translation>코워킹 세션...</translation>
    </message>
    <message>
        <source>Chargement...</source>
        <translation>불러오는 중...</translation>
    </message>
    <message>
        <source>Pas de piste audio dans ce fichier</source>
        <translation>이 파일에 오디오 트랙이 없습니다</translation>
    </message>
    <message>
        <source>Flux audio vide</source>
        <translation>빈 오디오 스트림</translation>
    </message>
    <message>
        <source>  Glisser marqueurs  |  Molette = zoom  |  Clic-glisser = pan</source>
        <translation>  마커 드래그  |  휠 = 줌  |  클릭-드래그 = 팬</translation>
    </message>
    <message>
        <source>  Glisser marqueurs  |  Molette = zoom  |  Clic-glisser = pan  |  Ascenseur = déplacement</source>
        <translation>  마커 드래그  |  휠 = 줌  |  클릭-드래그 = 팬  |  스크롤바 = 이동</translation>
    </message>
    <message>
        <source>Réduire</source>
        <translation>최소화</translation>
    </message>
    <message>
        <source>Agrandir / Restaurer</source>
        <translation>최대화 / 복원</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>일시 정지</translation>
    </message>
    <message>
        <source>Pause All</source>
        <translation>Pause All</translation>
    </message>
    <message>
        <source>🎚 Console</source>
        <translation>🎚 콘솔</translation>
    </message>
    <message>
        <source>📺 Preview</source>
        <translation>📺 미리보기</translation>
    </message>
    <message>
        <source>▶  Reprendre</source>
        <translation>▶  재개</translation>
    </message>
    <message>
        <source>▶  Reprendre tout</source>
        <translation>▶  모두 재개</translation>
    </message>
    <message>
        <source>Source :</source>
        <translation>소스:</translation>
    </message>
    <message>
        <source>Rafraîchir la liste des sorties</source>
        <translation>출력 목록 새로 고침</translation>
    </message>
    <message>
        <source>Clic+glisser haut/bas  |  Double-clic pour saisir</source>
        <translation>클릭+위아래 드래그  |  더블 클릭하여 입력</translation>
    </message>
    <message>
        <source>Aucune surface assignée - la cue ne peut pas être lancée</source>
        <translation>지정된 서페이스가 없습니다 - cue를 실행할 수 없습니다</translation>
    </message>
    <message>
        <source>assigné - la cue ne peut pas être lancée</source>
        <translation>지정됨 - cue를 실행할 수 없습니다</translation>
    </message>
    <message>
        <source>Aucun fichier audio assigné - la cue ne peut pas être lancée</source>
        <translation>지정된 오디오 파일이 없습니다 - cue를 실행할 수 없습니다</translation>
    </message>
    <message>
        <source>Aucune cue cible - le fade ne peut pas être lancé</source>
        <translation>대상 cue가 없습니다 - Fade를 실행할 수 없습니다</translation>
    </message>
    <message>
        <source>✓ Réglages copiés - utiliser &apos;Coller&apos; dans le Mixer Routing d&apos;une cue</source>
        <translation>✓ 설정이 복사되었습니다 - cue의 믹서 / 라우팅에서 &apos;붙여넣기&apos;를 사용하세요</translation>
    </message>
    <message>
        <source>Clic pour fermer</source>
        <translation>클릭하여 닫기</translation>
    </message>
    <message>
        <source>Pas de réglages supplémentaires.</source>
        <translation>추가 설정이 없습니다.</translation>
    </message>
    <message>
        <source>Cliquer pour saisir une valeur dB
20 = -20dB, +5 = +5dB</source>
        <translation>클릭하여 dB 값 입력
20 = -20dB, +5 = +5dB</translation>
    </message>
    <message>
        <source>Applique master + 10 canaux copiés depuis la console de sortie</source>
        <translation>출력 콘솔에서 복사한 마스터 + 10채널 적용</translation>
    </message>
    <message>
        <source>Grille blanche / fond noir</source>
        <translation>흰색 그리드 / 검은 배경</translation>
    </message>
    <message>
        <source>Grille noire / fond blanc</source>
        <translation>검은색 그리드 / 흰 배경</translation>
    </message>
    <message>
        <source>Clic-glisser pour déplacer un point  |  vert = déplacé  |  orange = sélectionné</source>
        <translation>클릭-드래그로 점 이동  |  녹색 = 이동됨  |  주황색 = 선택됨</translation>
    </message>
    <message>
        <source>Sortie vidéo:</source>
        <translation>비디오 출력:</translation>
    </message>
    <message>
        <source>Appliquer résolution de la sortie</source>
        <translation>출력 해상도 적용</translation>
    </message>
    <message>
        <source>Calculer dimensions depuis les sorties sélectionnées</source>
        <translation>선택한 출력에서 크기 계산</translation>
    </message>
    <message>
        <source>Réinitialiser l&apos;échelle (100% × 100%)</source>
        <translation>배율 초기화 (100% × 100%)</translation>
    </message>
    <message>
        <source>Réinitialiser la position (0, 0)</source>
        <translation>위치 초기화 (0, 0)</translation>
    </message>
    <message>
        <source>Rotation axe X</source>
        <translation>X축 회전</translation>
    </message>
    <message>
        <source>Rotation axe Y</source>
        <translation>Y축 회전</translation>
    </message>
    <message>
        <source>Rotation axe Z</source>
        <translation>Z축 회전</translation>
    </message>
    <message>
        <source>Réinitialiser les rotations (0°)</source>
        <translation>회전 초기화 (0°)</translation>
    </message>
    <message>
        <source>Erreur de sauvegarde</source>
        <translation>저장 오류</translation>
    </message>
    <message>
        <source>Zoom arrière (molette aussi)</source>
        <translation>축소 (휠로도 가능)</translation>
    </message>
    <message>
        <source>Zoom avant (molette aussi)</source>
        <translation>확대 (휠로도 가능)</translation>
    </message>
    <message>
        <source>Réinitialiser le zoom</source>
        <translation>줌 초기화</translation>
    </message>
    <message>
        <source>Patch non configuré (interface = Aucune)</source>
        <translation>패치가 설정되지 않음 (인터페이스 = 없음)</translation>
    </message>
    <message>
        <source>Langue changée</source>
        <translation>언어 변경됨</translation>
    </message>
    <message>
        <source>La nouvelle langue sera appliquée aux fenêtres déjà ouvertes après un redémarrage de Torvaline.</source>
        <translation>이미 열려 있는 창에는 Torvaline을 다시 시작한 후 새 언어가 적용됩니다.</translation>
    </message>
    <message>
        <source>Quitter Torvaline</source>
        <translation>Torvaline 종료</translation>
    </message>
    <message>
        <source>Voulez-vous vraiment quitter Torvaline ?</source>
        <translation>Torvaline을 종료하시겠습니까?</translation>
    </message>
    <message>
        <source>Oui</source>
        <translation>예</translation>
    </message>
    <message>
        <source>Non</source>
        <translation>아니요</translation>
    </message>
    <message>
        <source>Aucune</source>
        <translation>없음</translation>
    </message>
    <message>
        <source>Rouge</source>
        <translation>빨강</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>주황</translation>
    </message>
    <message>
        <source>Jaune</source>
        <translation>노랑</translation>
    </message>
    <message>
        <source>Vert</source>
        <translation>초록</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>청록</translation>
    </message>
    <message>
        <source>Bleu</source>
        <translation>파랑</translation>
    </message>
    <message>
        <source>Violet</source>
        <translation>보라</translation>
    </message>
    <message>
        <source>Rose</source>
        <translation>분홍</translation>
    </message>
    <message>
        <source>Marron</source>
        <translation>갈색</translation>
    </message>
    <message>
        <source>Personnalisée…</source>
        <translation>사용자 지정…</translation>
    </message>
    <message>
        <source>Couleur:</source>
        <translation>색상:</translation>
    </message>
    <message>
        <source>Session coworking fermée</source>
        <translation>코워킹 세션이 종료되었습니다</translation>
    </message>
    <message>
        <source>Couleur personnalisée</source>
        <translation>사용자 지정 색상</translation>
    </message>
    <message>
        <source>Rendu vidéo</source>
        <translation>비디오 렌더링</translation>
    </message>
    <message>
        <source>Accélération GPU (OpenGL)</source>
        <translation>GPU 가속 (OpenGL)</translation>
    </message>
    <message>
        <source>Décharge la lecture vidéo sur la carte graphique (recommandé pour plusieurs vidéos simultanées et la 4K), géométrie de la surface comprise (warp, keystone, edge blending, forme, masque, vidéo sphérique). Une sortie reste en rendu logiciel si la cue a une rotation, si c&apos;est une cue Texte, si un effet vidéo est actif, ou si le moniteur de prévisualisation est ouvert. L&apos;aperçu de l&apos;inspecteur est toujours en rendu logiciel. Prend effet à la prochaine lecture.</source>
        <translation>비디오 재생을 그래픽 카드에 맡깁니다 (여러 비디오 동시 재생 및 4K에 권장). 서페이스 지오메트리(워프, 키스톤, 엣지 블렌딩, 모양, 마스크, 구면 비디오)도 포함됩니다. cue에 회전이 있거나, 텍스트 cue이거나, 비디오 효과가 켜져 있거나, 미리보기 모니터가 열려 있으면 해당 출력은 소프트웨어 렌더링을 유지합니다. 인스펙터 미리보기는 항상 소프트웨어 렌더링입니다. 다음 재생부터 적용됩니다.</translation>
    </message>
    <message>
        <source>accélération GPU désactivée</source>
        <translation>GPU 가속 꺼짐</translation>
    </message>
    <message>
        <source>forcé par la variable TVX_RENDU_LOGICIEL=1</source>
        <translation>TVX_RENDU_LOGICIEL=1 변수로 강제됨</translation>
    </message>
    <message>
        <source>aperçu de l&apos;inspecteur</source>
        <translation>인스펙터 미리보기</translation>
    </message>
    <message>
        <source>moniteur de prévisualisation ouvert</source>
        <translation>미리보기 모니터 열림</translation>
    </message>
    <message>
        <source>rotation sur la cue</source>
        <translation>cue에 회전 적용</translation>
    </message>
    <message>
        <source>cue Texte</source>
        <translation>텍스트 cue</translation>
    </message>
    <message>
        <source>réglages de surface illisibles</source>
        <translation>서페이스 설정을 읽을 수 없음</translation>
    </message>
    <message>
        <source>effet vidéo actif</source>
        <translation>비디오 효과 켜짐</translation>
    </message>
    <message>
        <source>OpenGL indisponible, détail dans le journal</source>
        <translation>OpenGL 사용 불가, 자세한 내용은 로그 참조</translation>
    </message>
    <message>
        <source>OpenGL sur le processeur (sans carte graphique), rendu logiciel plus rapide</source>
        <translation>프로세서에서 실행되는 OpenGL(그래픽 카드 없음), 소프트웨어 렌더링이 더 빠름</translation>
    </message>
    <message>
        <source>Dernière sortie vidéo : aucune depuis le démarrage</source>
        <translation>마지막 비디오 출력: 시작 후 없음</translation>
    </message>
    <message>
        <source>Dernière sortie vidéo : rendu GPU</source>
        <translation>마지막 비디오 출력: GPU 렌더링</translation>
    </message>
    <message>
        <source>Dernière sortie vidéo : rendu logiciel</source>
        <translation>마지막 비디오 출력: 소프트웨어 렌더링</translation>
    </message>
    <message>
        <source>Arc-en-ciel</source>
        <translation>무지개</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>미리보기</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>유형</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>이름</translation>
    </message>
    <message>
        <source>Pre</source>
        <translation>사전</translation>
    </message>
    <message>
        <source>Dur</source>
        <translation>길이</translation>
    </message>
    <message>
        <source>Post</source>
        <translation>사후</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>메모</translation>
    </message>
    <message>
        <source>Cible</source>
        <translation>대상</translation>
    </message>
    <message>
        <source>  Next:</source>
        <translation>  다음:</translation>
    </message>
    <message>
        <source>Un problème avec Torvaline ? Générez un fichier de diagnostic à joindre à votre message pour support@torvaline.org, ou consultez l&apos;aide en ligne.</source>
        <translation>Torvaline에 문제가 있나요? 진단 파일을 생성하여 support@torvaline.org로 보내는 메시지에 첨부하거나 온라인 도움말을 확인하세요.</translation>
    </message>
    <message>
        <source>Générer un fichier de diagnostic...</source>
        <translation>진단 파일 생성...</translation>
    </message>
    <message>
        <source>Aide en ligne</source>
        <translation>온라인 도움말</translation>
    </message>
    <message>
        <source>Fichier créé</source>
        <translation>파일 생성됨</translation>
    </message>
    <message>
        <source>Fichier créé sur le Bureau :
{name}

Envoyez-le en pièce jointe à support@torvaline.org en décrivant le problème rencontré.</source>
        <translation>바탕화면에 파일이 생성되었습니다:
{name}

발생한 문제를 설명하여 support@torvaline.org로 첨부해 보내 주세요.</translation>
    </message>
    <message>
        <source>Host (IP) :</source>
        <translation>호스트 (IP):</translation>
    </message>
    <message>
        <source>Port :</source>
        <translation>포트:</translation>
    </message>
    <message>
        <source>(vide si pas d&apos;authentification)</source>
        <translation>(인증이 없으면 비워 둠)</translation>
    </message>
    <message>
        <source>Mot de passe :</source>
        <translation>비밀번호:</translation>
    </message>
    <message>
        <source>Interface réseau :</source>
        <translation>네트워크 인터페이스:</translation>
    </message>
    <message>
        <source>Commande :</source>
        <translation>명령:</translation>
    </message>
    <message>
        <source>Vidéoprojecteur :</source>
        <translation>프로젝터:</translation>
    </message>
    <message>
        <source>(aucun)</source>
        <translation>(없음)</translation>
    </message>
    <message>
        <source>Aucun vidéoprojecteur assigné - la cue ne peut pas être lancée</source>
        <translation>지정된 프로젝터가 없습니다 - cue를 실행할 수 없습니다</translation>
    </message>
    <message>
        <source>Automatique (défaut)</source>
        <translation>자동 (기본값)</translation>
    </message>
    <message>
        <source>Allumer</source>
        <translation>켜기</translation>
    </message>
    <message>
        <source>Éteindre</source>
        <translation>끄기</translation>
    </message>
    <message>
        <source>État alimentation</source>
        <translation>전원 상태</translation>
    </message>
    <message>
        <source>Entrée RGB 1</source>
        <translation>RGB 입력 1</translation>
    </message>
    <message>
        <source>Entrée RGB 2</source>
        <translation>RGB 입력 2</translation>
    </message>
    <message>
        <source>Entrée Vidéo 1</source>
        <translation>비디오 입력 1</translation>
    </message>
    <message>
        <source>Entrée Numérique 1</source>
        <translation>디지털 입력 1</translation>
    </message>
    <message>
        <source>Entrée Numérique 2</source>
        <translation>디지털 입력 2</translation>
    </message>
    <message>
        <source>Entrée Réseau</source>
        <translation>네트워크 입력</translation>
    </message>
    <message>
        <source>Masque vidéo ON</source>
        <translation>비디오 뮤트 ON</translation>
    </message>
    <message>
        <source>Masque vidéo OFF</source>
        <translation>비디오 뮤트 OFF</translation>
    </message>
    <message>
        <source>Masque audio ON</source>
        <translation>오디오 뮤트 ON</translation>
    </message>
    <message>
        <source>Masque audio OFF</source>
        <translation>오디오 뮤트 OFF</translation>
    </message>
    <message>
        <source>Masque A/V ON</source>
        <translation>A/V 뮤트 ON</translation>
    </message>
    <message>
        <source>Masque A/V OFF</source>
        <translation>A/V 뮤트 OFF</translation>
    </message>
    <message>
        <source>Image figée ON</source>
        <translation>화면 정지 ON</translation>
    </message>
    <message>
        <source>Image figée OFF</source>
        <translation>화면 정지 OFF</translation>
    </message>
    <message>
        <source>Shutter fermé (image coupée)</source>
        <translation>셔터 닫힘 (영상 차단)</translation>
    </message>
    <message>
        <source>Shutter ouvert (image rétablie)</source>
        <translation>셔터 열림 (영상 복원)</translation>
    </message>
    <message>
        <source>Produit (facultatif)...</source>
        <translation>제품 (선택 사항)...</translation>
    </message>
    <message>
        <source>Produit :</source>
        <translation>제품:</translation>
    </message>
    <message>
        <source>Action...</source>
        <translation>동작...</translation>
    </message>
    <message>
        <source>Déclencher un playback (GO, par numéro utilisateur)</source>
        <translation>플레이백 실행 (GO, 사용자 번호)</translation>
    </message>
    <message>
        <source>Arrêter un playback (par titanId)</source>
        <translation>플레이백 정지 (titanId)</translation>
    </message>
    <message>
        <source>Arrêter tous les playbacks</source>
        <translation>모든 플레이백 정지</translation>
    </message>
    <message>
        <source>Méthode :</source>
        <translation>메서드:</translation>
    </message>
    <message>
        <source>URL :</source>
        <translation>URL:</translation>
    </message>
    <message>
        <source>Ce n&apos;est pas une adresse réseau : rien ne sera ouvert.</source>
        <translation>네트워크 주소가 아닙니다: 아무것도 열리지 않습니다.</translation>
    </message>
    <message>
        <source>Une par ligne : Clé: Valeur
ex. Authorization: Bearer xxxxx</source>
        <translation>한 줄에 하나씩: 키: 값
예: Authorization: Bearer xxxxx</translation>
    </message>
    <message>
        <source>Afficher les valeurs secrètes</source>
        <translation>비밀 값 표시</translation>
    </message>
    <message>
        <source>Les en-têtes sont enregistrés en clair dans le fichier du spectacle.</source>
        <translation>헤더는 공연 파일에 평문으로 저장됩니다.</translation>
    </message>
    <message>
        <source>Headers :</source>
        <translation>헤더:</translation>
    </message>
    <message>
        <source>Body :</source>
        <translation>본문:</translation>
    </message>
    <message>
        <source>Timeout :</source>
        <translation>타임아웃:</translation>
    </message>
    <message>
        <source>Dernière réponse :</source>
        <translation>마지막 응답:</translation>
    </message>
    <message>
        <source>Cut vers Input 1</source>
        <translation>Input 1로 Cut</translation>
    </message>
    <message>
        <source>Fade vers Input 1 (1s)</source>
        <translation>Input 1로 Fade (1s)</translation>
    </message>
    <message>
        <source>Changer un texte (titre)</source>
        <translation>텍스트 변경 (타이틀)</translation>
    </message>
    <message>
        <source>Allumer (blanc, 100%)</source>
        <translation>켜기 (흰색, 100%)</translation>
    </message>
    <message>
        <source>Couleur unie (rouge)</source>
        <translation>단색 (빨강)</translation>
    </message>
    <message>
        <source>Charger un preset (n°1)</source>
        <translation>프리셋 불러오기 (1번)</translation>
    </message>
    <message>
        <source>Appuyer sur un bouton (page/ligne/col)</source>
        <translation>버튼 누르기 (페이지/행/열)</translation>
    </message>
    <message>
        <source>Maintenir enfoncé (down)</source>
        <translation>누른 상태 유지 (down)</translation>
    </message>
    <message>
        <source>Relâcher (up)</source>
        <translation>놓기 (up)</translation>
    </message>
    <message>
        <source>Allumer une lampe</source>
        <translation>조명 켜기</translation>
    </message>
    <message>
        <source>Éteindre une lampe</source>
        <translation>조명 끄기</translation>
    </message>
    <message>
        <source>Couleur (rouge, luminosité max)</source>
        <translation>색상 (빨강, 최대 밝기)</translation>
    </message>
    <message>
        <source>Activer une scène de groupe</source>
        <translation>그룹 장면 활성화</translation>
    </message>
    <message>
        <source>Allumer (relais 0)</source>
        <translation>켜기 (릴레이 0)</translation>
    </message>
    <message>
        <source>Éteindre (relais 0)</source>
        <translation>끄기 (릴레이 0)</translation>
    </message>
    <message>
        <source>Allumer avec minuterie (30s)</source>
        <translation>타이머로 켜기 (30s)</translation>
    </message>
    <message>
        <source>Allumer une entité (light.turn_on)</source>
        <translation>엔티티 켜기 (light.turn_on)</translation>
    </message>
    <message>
        <source>Éteindre une entité (light.turn_off)</source>
        <translation>엔티티 끄기 (light.turn_off)</translation>
    </message>
    <message>
        <source>Déclencher une scène</source>
        <translation>장면 실행</translation>
    </message>
    <message>
        <source>Envoyer un message (webhook)</source>
        <translation>메시지 보내기 (webhook)</translation>
    </message>
    <message>
        <source>Déclencher un workflow (webhook)</source>
        <translation>워크플로 실행 (webhook)</translation>
    </message>
    <message>
        <source>Envoyer une notification</source>
        <translation>알림 보내기</translation>
    </message>
    <message>
        <source>Envoyer avec titre et priorité haute</source>
        <translation>제목 및 높은 우선순위로 보내기</translation>
    </message>
    <message>
        <source>Envoyer une notification simple</source>
        <translation>간단한 알림 보내기</translation>
    </message>
    <message>
        <source>Envoyer avec titre et priorité</source>
        <translation>제목 및 우선순위로 보내기</translation>
    </message>
    <message>
        <source>Serveur MCP (pilotage par IA)</source>
        <translation>MCP 서버 (AI 제어)</translation>
    </message>
    <message>
        <source>Activer le serveur</source>
        <translation>서버 켜기</translation>
    </message>
    <message>
        <source>Port d&apos;écoute:</source>
        <translation>수신 포트:</translation>
    </message>
    <message>
        <source>Localhost (127.0.0.1)</source>
        <translation>Localhost (127.0.0.1)</translation>
    </message>
    <message>
        <source>Toutes les interfaces (0.0.0.0)</source>
        <translation>모든 인터페이스 (0.0.0.0)</translation>
    </message>
    <message>
        <source>Copier</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>Régénérer</source>
        <translation>재생성</translation>
    </message>
    <message>
        <source>Jeton d&apos;accès:</source>
        <translation>액세스 토큰:</translation>
    </message>
    <message>
        <source>Ce jeton est requis (en-tête Authorization: Bearer ...) même en localhost. Le régénérer révoque immédiatement l&apos;accès de tout client déjà configuré avec l&apos;ancien jeton.</source>
        <translation>이 토큰은 localhost에서도 필요합니다 (Authorization: Bearer ... 헤더). 재생성하면 이전 토큰으로 설정된 모든 클라이언트의 접근이 즉시 취소됩니다.</translation>
    </message>
    <message>
        <source>IA / MCP</source>
        <translation>AI / MCP</translation>
    </message>
    <message>
        <source>Session coworking</source>
        <translation>코워킹 세션</translation>
    </message>
    <message>
        <source>Démarrer une session (cette machine = hôte)</source>
        <translation>세션 시작 (이 컴퓨터 = 호스트)</translation>
    </message>
    <message>
        <source>Nom de la session :</source>
        <translation>세션 이름:</translation>
    </message>
    <message>
        <source>Démarrer comme hôte</source>
        <translation>호스트로 시작</translation>
    </message>
    <message>
        <source>Rejoindre une session (cette machine = client)</source>
        <translation>세션 참여 (이 컴퓨터 = 클라이언트)</translation>
    </message>
    <message>
        <source>Sessions détectées sur le réseau :</source>
        <translation>네트워크에서 감지된 세션:</translation>
    </message>
    <message>
        <source>Recherche… ou saisissez l&apos;IP manuellement.</source>
        <translation>검색 중… 또는 IP를 직접 입력하세요.</translation>
    </message>
    <message>
        <source>IP :</source>
        <translation>IP:</translation>
    </message>
    <message>
        <source>Rejoindre</source>
        <translation>참여</translation>
    </message>
    <message>
        <source>Une session coworking est déjà active.</source>
        <translation>코워킹 세션이 이미 활성화되어 있습니다.</translation>
    </message>
    <message>
        <source>Fermer la session</source>
        <translation>세션 종료</translation>
    </message>
    <message>
        <source>Général</source>
        <translation>일반</translation>
    </message>
    <message>
        <source>Surfaces</source>
        <translation>서페이스</translation>
    </message>
    <message>
        <source>Vidéo</source>
        <translation>비디오</translation>
    </message>
    <message>
        <source>Sortant (Patch)</source>
        <translation>송신 (Patch)</translation>
    </message>
    <message>
        <source>Entrant (Serveur)</source>
        <translation>수신 (서버)</translation>
    </message>
    <message>
        <source>Démarrer automatiquement avec Torvaline</source>
        <translation>Torvaline과 함께 자동 시작</translation>
    </message>
    <message>
        <source>Sinon, comme le coworking, le serveur reste éteint tant qu&apos;il n&apos;est pas réactivé manuellement ici à chaque session.</source>
        <translation>그렇지 않으면 코워킹과 마찬가지로, 세션마다 여기서 수동으로 다시 켜기 전까지 서버는 꺼진 상태로 유지됩니다.</translation>
    </message>
    <message>
        <source>Aide : exemples de configuration (Claude, Codex...)</source>
        <translation>도움말: 설정 예시 (Claude, Codex...)</translation>
    </message>
    <message>
        <source>Configuration client MCP</source>
        <translation>MCP 클라이언트 설정</translation>
    </message>
    <message>
        <source>Exemples de configuration pour connecter un client MCP (IA) à cette session Torvaline. Remplacez l&apos;URL par l&apos;adresse réseau de cette machine si le client tourne sur un autre poste.</source>
        <translation>MCP 클라이언트(AI)를 이 Torvaline 세션에 연결하기 위한 설정 예시입니다. 클라이언트가 다른 컴퓨터에서 실행되는 경우 URL을 이 컴퓨터의 네트워크 주소로 바꾸세요.</translation>
    </message>
    <message>
        <source>Pause / Resume</source>
        <translation>Pause / Resume</translation>
    </message>
    <message>
        <source>Pause générale</source>
        <translation>전체 일시 정지</translation>
    </message>
    <message>
        <source>Tester la cue sélectionnée</source>
        <translation>선택한 cue 테스트</translation>
    </message>
    <message>
        <source>Annuler la dernière action</source>
        <translation>마지막 작업 실행 취소</translation>
    </message>
    <message>
        <source>Rétablir</source>
        <translation>다시 실행</translation>
    </message>
    <message>
        <source>Tout sélectionner</source>
        <translation>모두 선택</translation>
    </message>
    <message>
        <source>Ajouter une cue</source>
        <translation>cue 추가</translation>
    </message>
    <message>
        <source>Afficher la Timeline</source>
        <translation>타임라인 표시</translation>
    </message>
    <message>
        <source>Console de mixage</source>
        <translation>믹싱 콘솔</translation>
    </message>
    <message>
        <source>Moniteur Preview</source>
        <translation>미리보기 모니터</translation>
    </message>
    <message>
        <source>Raccourcis et aide</source>
        <translation>단축키 및 도움말</translation>
    </message>
    <message>
        <source>Affichage</source>
        <translation>보기</translation>
    </message>
    <message>
        <source>Les raccourcis marchent dans toutes les fenêtres, sauf celle-ci. Une touche tapée dans un champ de saisie reste au champ. Cliquer &apos;MIDI Learn&apos; puis envoyer un message CC ou Note depuis votre contrôleur.</source>
        <translation>단축키는 이 창을 제외한 모든 창에서 작동합니다. 입력 필드에서 누른 키는 해당 필드에 입력됩니다. &apos;MIDI Learn&apos;을 클릭한 다음 컨트롤러에서 CC 또는 Note 메시지를 보내세요.</translation>
    </message>
    <message>
        <source>Clavier</source>
        <translation>키보드</translation>
    </message>
    <message>
        <source>Effacer l&apos;assignation MIDI</source>
        <translation>MIDI 할당 지우기</translation>
    </message>
    <message>
        <source>Raccourci utilisé deux fois, aucune des deux actions ne partira :</source>
        <translation>단축키가 두 번 사용되어 두 동작 모두 실행되지 않습니다:</translation>
    </message>
    <message>
        <source>Envoyer un message depuis le contrôleur MIDI pour :</source>
        <translation>MIDI 컨트롤러에서 메시지를 보내세요. 대상:</translation>
    </message>
    <message>
        <source>Assigné :</source>
        <translation>할당됨:</translation>
    </message>
    <message>
        <source>Dans la liste des cues</source>
        <translation>cue 리스트에서</translation>
    </message>
    <message>
        <source>Coller</source>
        <translation>붙여넣기</translation>
    </message>
    <message>
        <source>Suppr</source>
        <translation>Del</translation>
    </message>
    <message>
        <source>Déplier / replier tous les groupes</source>
        <translation>모든 그룹 펼치기 / 접기</translation>
    </message>
    <message>
        <source>Dans la Timeline</source>
        <translation>타임라인에서</translation>
    </message>
    <message>
        <source>Cue voisine</source>
        <translation>인접 cue</translation>
    </message>
    <message>
        <source>Déplacer la cue</source>
        <translation>cue 이동</translation>
    </message>
    <message>
        <source>Maj</source>
        <translation>Shift</translation>
    </message>
    <message>
        <source>Déplacer finement</source>
        <translation>미세 이동</translation>
    </message>
    <message>
        <source>Première / dernière cue</source>
        <translation>첫 번째 / 마지막 cue</translation>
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
        <translation>줌</translation>
    </message>
    <message>
        <source>Tout afficher</source>
        <translation>전체 보기</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>동작</translation>
    </message>
    <message>
        <source>Modifier les raccourcis...</source>
        <translation>단축키 편집...</translation>
    </message>
    <message>
        <source>Diagnostic et support...</source>
        <translation>진단 및 지원...</translation>
    </message>
    <message>
        <source>Effacer</source>
        <translation>지우기</translation>
    </message>
    <message>
        <source>Seuls les périphériques choisis ici pilotent le logiciel (raccourcis MIDI, console de mixage). Si aucun n&apos;est choisi, tous les périphériques branchés sont écoutés. Un périphérique rebranché, même sur une autre prise, est repris automatiquement.</source>
        <translation>여기서 선택한 장치만 소프트웨어를 제어합니다 (MIDI 단축키, 믹싱 콘솔). 아무것도 선택하지 않으면 연결된 모든 장치를 수신합니다. 장치를 다시 연결하면 다른 포트라도 자동으로 다시 인식됩니다.</translation>
    </message>
    <message>
        <source>Aucun périphérique MIDI d&apos;entrée n&apos;est ouvert.</source>
        <translation>열려 있는 MIDI 입력 장치가 없습니다.</translation>
    </message>
    <message>
        <source>Vérifier le branchement et les périphériques choisis dans l&apos;onglet MIDI.</source>
        <translation>MIDI 탭에서 연결 상태와 선택한 장치를 확인하세요.</translation>
    </message>
    <message>
        <source>Collaborateurs</source>
        <translation>공동 작업자</translation>
    </message>
    <message>
        <source>Clients connectés à la session. Ajustez le niveau d&apos;accès de chacun ; le changement est immédiat.</source>
        <translation>세션에 연결된 클라이언트입니다. 각 클라이언트의 접근 권한을 조정하세요. 변경 사항은 즉시 적용됩니다.</translation>
    </message>
    <message>
        <source>Aucun client connecté.</source>
        <translation>연결된 클라이언트가 없습니다.</translation>
    </message>
    <message>
        <source>Routing distant (hôte)</source>
        <translation>원격 라우팅 (호스트)</translation>
    </message>
    <message>
        <source>Sorties et surfaces vidéo de la machine hôte. Les modifications sont envoyées à l&apos;hôte et s&apos;appliquent pour tout le monde.</source>
        <translation>호스트 컴퓨터의 출력과 비디오 서페이스입니다. 변경 사항은 호스트로 전송되어 모두에게 적용됩니다.</translation>
    </message>
    <message>
        <source>+ Sortie</source>
        <translation>+ 출력</translation>
    </message>
    <message>
        <source>Sortie sélectionnée</source>
        <translation>선택한 출력</translation>
    </message>
    <message>
        <source>+ Surface</source>
        <translation>+ 서페이스</translation>
    </message>
    <message>
        <source>Surface sélectionnée</source>
        <translation>선택한 서페이스</translation>
    </message>
    <message>
        <source>0 (4 coins)</source>
        <translation>0 (4개 모서리)</translation>
    </message>
    <message>
        <source>Mire (aide au réglage à distance)</source>
        <translation>테스트 패턴 (원격 조정 보조)</translation>
    </message>
    <message>
        <source>Sorties audio et patch de la machine hôte. Les modifications sont envoyées à l&apos;hôte et s&apos;appliquent pour tout le monde.</source>
        <translation>호스트 컴퓨터의 오디오 출력과 패치입니다. 변경 사항은 호스트로 전송되어 모두에게 적용됩니다.</translation>
    </message>
    <message>
        <source>Nom :</source>
        <translation>이름:</translation>
    </message>
    <message>
        <source>Interface hôte :</source>
        <translation>호스트 인터페이스:</translation>
    </message>
    <message>
        <source>Canaux :</source>
        <translation>채널:</translation>
    </message>
    <message>
        <source>(Sortie par défaut du système hôte)</source>
        <translation>(호스트 시스템 기본 출력)</translation>
    </message>
    <message>
        <source>Sortie Audio</source>
        <translation>오디오 출력</translation>
    </message>
    <message>
        <source>Patches OSC sortants et serveur entrant de la machine hôte. Les modifications sont envoyées à l&apos;hôte et s&apos;appliquent pour tout le monde.</source>
        <translation>호스트 컴퓨터의 송신 OSC 패치와 수신 서버입니다. 변경 사항은 호스트로 전송되어 모두에게 적용됩니다.</translation>
    </message>
    <message>
        <source>Port d&apos;écoute :</source>
        <translation>수신 포트:</translation>
    </message>
    <message>
        <source>Interface (hôte) :</source>
        <translation>인터페이스 (호스트):</translation>
    </message>
    <message>
        <source>Surface</source>
        <translation>서페이스</translation>
    </message>
    <message>
        <source>Sorties (écrans de l&apos;hôte)</source>
        <translation>출력 (호스트 화면)</translation>
    </message>
    <message>
        <source>Écran hôte :</source>
        <translation>호스트 화면:</translation>
    </message>
    <message>
        <source>Surfaces de projection</source>
        <translation>프로젝션 서페이스</translation>
    </message>
    <message>
        <source>Sortie :</source>
        <translation>출력:</translation>
    </message>
    <message>
        <source>Warp de la surface sélectionnée</source>
        <translation>선택한 서페이스의 워프</translation>
    </message>
    <message>
        <source>Cols:</source>
        <translation>열:</translation>
    </message>
    <message>
        <source>Lignes:</source>
        <translation>행:</translation>
    </message>
    <message>
        <source>Sorties audio</source>
        <translation>오디오 출력</translation>
    </message>
    <message>
        <source>Patch (cocher pour router un canal patch vers une sortie audio de l&apos;hôte)</source>
        <translation>Patch (패치 채널을 호스트의 오디오 출력으로 라우팅하려면 체크)</translation>
    </message>
    <message>
        <source>(Aucune, non assigné)</source>
        <translation>(없음, 지정 안 됨)</translation>
    </message>
    <message>
        <source>Écran</source>
        <translation>화면</translation>
    </message>
    <message>
        <source>Largeur de la sphère dans la surface de projection (100 % = pleine largeur)</source>
        <translation>프로젝션 서페이스 내 구의 너비 (100% = 전체 너비)</translation>
    </message>
    <message>
        <source>Hauteur de la sphère dans la surface de projection (100 % = pleine hauteur)</source>
        <translation>프로젝션 서페이스 내 구의 높이 (100% = 전체 높이)</translation>
    </message>
    <message>
        <source>Décalage horizontal de la sphère (0 = centrée)</source>
        <translation>구의 가로 오프셋 (0 = 중앙)</translation>
    </message>
    <message>
        <source>Décalage vertical de la sphère (0 = centrée)</source>
        <translation>구의 세로 오프셋 (0 = 중앙)</translation>
    </message>
    <message>
        <source>Largeur :</source>
        <translation>너비:</translation>
    </message>
    <message>
        <source>Hauteur :</source>
        <translation>높이:</translation>
    </message>
    <message>
        <source>Décalage X :</source>
        <translation>X 오프셋:</translation>
    </message>
    <message>
        <source>Décalage Y :</source>
        <translation>Y 오프셋:</translation>
    </message>
    <message>
        <source>Importer une conduite...</source>
        <translation>진행표 가져오기...</translation>
    </message>
    <message>
        <source>L&apos;import d&apos;une conduite n&apos;est pas disponible pendant une session de coworking. Fermez la session, importez, puis relancez-la.</source>
        <translation>코워킹 세션 중에는 진행표를 가져올 수 없습니다. 세션을 종료하고 가져온 다음 세션을 다시 시작하세요.</translation>
    </message>
    <message>
        <source>Ce fichier n&apos;est pas une conduite QLab 5 lisible.</source>
        <translation>읽을 수 있는 QLab 5 진행표 파일이 아닙니다.</translation>
    </message>
    <message>
        <source>Médias introuvables :</source>
        <translation>찾을 수 없는 미디어:</translation>
    </message>
    <message>
        <source>Indiquer le dossier où ils se trouvent ?</source>
        <translation>미디어가 있는 폴더를 지정하시겠습니까?</translation>
    </message>
    <message>
        <source>Dossier des médias</source>
        <translation>미디어 폴더</translation>
    </message>
    <message>
        <source>Rapport d&apos;import</source>
        <translation>가져오기 보고서</translation>
    </message>
    <message>
        <source>Importées :</source>
        <translation>가져옴:</translation>
    </message>
    <message>
        <source>Partielles :</source>
        <translation>일부 가져옴:</translation>
    </message>
    <message>
        <source>Non importées :</source>
        <translation>가져오지 못함:</translation>
    </message>
    <message>
        <source>Une cue sans équivalent est gardée désarmée, avec son numéro et son nom : la conduite garde sa numérotation.</source>
        <translation>대응하는 항목이 없는 cue는 번호와 이름을 유지한 채 비활성화 상태로 남습니다: 진행표의 번호 체계가 유지됩니다.</translation>
    </message>
    <message>
        <source>Détail</source>
        <translation>세부 정보</translation>
    </message>
    <message>
        <source>Importée</source>
        <translation>가져옴</translation>
    </message>
    <message>
        <source>Partielle</source>
        <translation>일부 가져옴</translation>
    </message>
    <message>
        <source>Non importée</source>
        <translation>가져오지 못함</translation>
    </message>
    <message>
        <source>Média introuvable : {chemin}</source>
        <translation>찾을 수 없는 미디어: {chemin}</translation>
    </message>
    <message>
        <source>Surface de projection à choisir</source>
        <translation>프로젝션 서페이스를 선택해야 함</translation>
    </message>
    <message>
        <source>Fondu d&apos;entrée ou de sortie de QLab non repris</source>
        <translation>QLab의 페이드 인/아웃은 가져오지 않음</translation>
    </message>
    <message>
        <source>Destination réseau inconnue</source>
        <translation>알 수 없는 네트워크 대상</translation>
    </message>
    <message>
        <source>Message OSC vide</source>
        <translation>빈 OSC 메시지</translation>
    </message>
    <message>
        <source>Message MIDI repris de QLab (commande {commande}, canal {canal}, {octet1}, {octet2}) : vérifier le type et la sortie MIDI</source>
        <translation>QLab에서 가져온 MIDI 메시지 (명령 {commande}, 채널 {canal}, {octet1}, {octet2}): 유형과 MIDI 출력을 확인하세요</translation>
    </message>
    <message>
        <source>Message MIDI de QLab non pris en charge (type {type}, commande {commande})</source>
        <translation>지원되지 않는 QLab MIDI 메시지 (유형 {type}, 명령 {commande})</translation>
    </message>
    <message>
        <source>Aucun niveau ni opacité à faire varier</source>
        <translation>변화시킬 레벨이나 불투명도가 없습니다</translation>
    </message>
    <message>
        <source>Cible introuvable</source>
        <translation>대상을 찾을 수 없음</translation>
    </message>
    <message>
        <source>Note de QLab reprise en séparateur</source>
        <translation>QLab 메모를 구분선으로 가져옴</translation>
    </message>
    <message>
        <source>Cue QLab « {type} » sans équivalent dans Torvaline</source>
        <translation>Torvaline에 대응하는 항목이 없는 QLab &quot;{type}&quot; cue</translation>
    </message>
    <message>
        <source>Groupe déplié : ses cues prennent sa place, un GO chacune</source>
        <translation>그룹 펼침: 하위 cue가 그룹 자리를 차지하며, 각각 GO 한 번씩</translation>
    </message>
    <message>
        <source>Mode de groupe QLab {mode} repris en lecture enchaînée : à vérifier</source>
        <translation>QLab 그룹 모드 {mode}을(를) 연속 재생으로 가져옴: 확인 필요</translation>
    </message>
    <message>
        <source>Aucun hôte assigné - la cue ne peut pas être lancée</source>
        <translation>지정된 호스트가 없습니다 - cue를 실행할 수 없습니다</translation>
    </message>
    <message>
        <source>Protocole :</source>
        <translation>프로토콜:</translation>
    </message>
    <message>
        <source>Hôte</source>
        <translation>호스트</translation>
    </message>
    <message>
        <source>Hôte :</source>
        <translation>호스트:</translation>
    </message>
    <message>
        <source>Texte (UTF-8)</source>
        <translation>텍스트 (UTF-8)</translation>
    </message>
    <message>
        <source>Hexadécimal</source>
        <translation>16진수</translation>
    </message>
    <message>
        <source>Format du message</source>
        <translation>메시지 형식</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>메시지</translation>
    </message>
    <message>
        <source>Message :</source>
        <translation>메시지:</translation>
    </message>
    <message>
        <source>Aucune (message seul)</source>
        <translation>없음 (메시지만)</translation>
    </message>
    <message>
        <source>Fin de ligne ajoutée</source>
        <translation>줄 끝 문자 추가됨</translation>
    </message>
    <message>
        <source>Fin de ligne :</source>
        <translation>줄 끝 문자:</translation>
    </message>
    <message>
        <source>Délai de connexion</source>
        <translation>연결 시간 제한</translation>
    </message>
    <message>
        <source>Délai de connexion :</source>
        <translation>연결 시간 제한:</translation>
    </message>
    <message>
        <source>Dernier envoi :</source>
        <translation>마지막 전송:</translation>
    </message>
    <message>
        <source>Message refusé : plus de {max} octets</source>
        <translation>메시지 거부됨: {max}바이트 초과</translation>
    </message>
    <message>
        <source>Message refusé : hexadécimal invalide (chiffres 0-9 et A-F, par paires, espaces permis)</source>
        <translation>메시지 거부됨: 잘못된 16진수 (0-9 및 A-F 숫자, 두 자리씩, 공백 허용)</translation>
    </message>
    <message>
        <source>Message refusé</source>
        <translation>메시지 거부됨</translation>
    </message>
    <message>
        <source>Aucun serveur MQTT assigné - la cue ne peut pas être lancée</source>
        <translation>지정된 MQTT 서버가 없습니다 - cue를 실행할 수 없습니다</translation>
    </message>
    <message>
        <source>Serveur MQTT</source>
        <translation>MQTT 서버</translation>
    </message>
    <message>
        <source>Serveur MQTT :</source>
        <translation>MQTT 서버:</translation>
    </message>
    <message>
        <source>Sujet</source>
        <translation>토픽</translation>
    </message>
    <message>
        <source>Sujet :</source>
        <translation>토픽:</translation>
    </message>
    <message>
        <source>0 : au plus une fois</source>
        <translation>0: 최대 한 번</translation>
    </message>
    <message>
        <source>1 : au moins une fois (accusé de réception)</source>
        <translation>1: 최소 한 번 (수신 확인)</translation>
    </message>
    <message>
        <source>Conserver sur le serveur (retain)</source>
        <translation>서버에 보관 (retain)</translation>
    </message>
    <message>
        <source>Sujet refusé : ni + ni # dans un sujet de publication</source>
        <translation>토픽 거부됨: 발행 토픽에는 + 또는 #을 사용할 수 없습니다</translation>
    </message>
    <message>
        <source>Sujet refusé : caractère nul</source>
        <translation>토픽 거부: 널 문자</translation>
    </message>
    <message>
        <source>Sujet refusé : plus de {max} octets</source>
        <translation>토픽 거부: {max}바이트 초과</translation>
    </message>
    <message>
        <source>Serveurs MQTT (brokers). Une cue MQTT choisit l&apos;un d&apos;entre eux et publie un message sur un sujet. Identifiant et mot de passe restent sur ce poste.</source>
        <translation>MQTT 서버(브로커). MQTT cue는 이 중 하나를 선택해 토픽에 메시지를 발행합니다. 아이디와 비밀번호는 이 컴퓨터에만 저장됩니다.</translation>
    </message>
    <message>
        <source>Modifications non enregistrées</source>
        <translation>저장되지 않은 변경 사항</translation>
    </message>
    <message>
        <source>Le projet contient des modifications non enregistrées. Les enregistrer avant de fermer ?</source>
        <translation>프로젝트에 저장되지 않은 변경 사항이 있습니다. 닫기 전에 저장하시겠습니까?</translation>
    </message>
    <message>
        <source>Ne pas enregistrer</source>
        <translation>저장 안 함</translation>
    </message>
    <message>
        <source>Ce dossier existe déjà et n&apos;est pas vide : les fichiers de même nom y seront remplacés. Continuer ?</source>
        <translation>이 폴더는 이미 있으며 비어 있지 않습니다. 이름이 같은 파일은 교체됩니다. 계속하시겠습니까?</translation>
    </message>
    <message>
        <source>Sortie « {output} » ({device}) perdue : son coupé jusqu&apos;à son retour</source>
        <translation>출력 &quot;{output}&quot; ({device}) 끊김: 돌아올 때까지 소리가 나지 않습니다</translation>
    </message>
    <message>
        <source>Sortie ({device}) perdue : son coupé jusqu&apos;à son retour</source>
        <translation>출력 ({device}) 끊김: 돌아올 때까지 소리가 나지 않습니다</translation>
    </message>
    <message>
        <source>Sortie « {output} » ({device}) : ouverture impossible</source>
        <translation>출력 &quot;{output}&quot; ({device}): 열 수 없음</translation>
    </message>
    <message>
        <source>Sortie ({device}) : ouverture impossible</source>
        <translation>출력 ({device}): 열 수 없음</translation>
    </message>
    <message>
        <source>Sortie « {output} » de retour</source>
        <translation>출력 &quot;{output}&quot; 복구됨</translation>
    </message>
    <message>
        <source>Sortie ({device}) de retour</source>
        <translation>출력 ({device}) 복구됨</translation>
    </message>
    <message>
        <source>Alerte des sorties audio</source>
        <translation>오디오 출력 경고</translation>
    </message>
    <message>
        <source>Le projet contient des modifications non enregistrées. Les enregistrer avant d&apos;ouvrir un autre projet ?</source>
        <translation>프로젝트에 저장되지 않은 변경 사항이 있습니다. 다른 프로젝트를 열기 전에 저장하시겠습니까?</translation>
    </message>
    <message>
        <source>Le projet contient des modifications non enregistrées. Les enregistrer avant de créer un nouveau projet ?</source>
        <translation>프로젝트에 저장되지 않은 변경 사항이 있습니다. 새 프로젝트를 만들기 전에 저장하시겠습니까?</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir « {fichier} » :
{raison}</source>
        <translation>&quot;{fichier}&quot;을(를) 열 수 없습니다:
{raison}</translation>
    </message>
    <message>
        <source>Impossible d&apos;enregistrer « {fichier} » :
{raison}</source>
        <translation>&quot;{fichier}&quot;을(를) 저장할 수 없습니다:
{raison}</translation>
    </message>
    <message>
        <source>Sauvegarde automatique de {nom} impossible : {erreur}</source>
        <translation>{nom} 자동 저장 실패: {erreur}</translation>
    </message>
    <message>
        <source>Lecture du fichier impossible : {erreur}</source>
        <translation>파일을 읽을 수 없습니다: {erreur}</translation>
    </message>
    <message>
        <source>Création d&apos;un fichier dans le dossier impossible : {erreur}</source>
        <translation>폴더에 파일을 만들 수 없습니다: {erreur}</translation>
    </message>
    <message>
        <source>Écriture du fichier impossible : {erreur}</source>
        <translation>파일을 쓸 수 없습니다: {erreur}</translation>
    </message>
    <message>
        <source>Remplacement de l&apos;ancien fichier impossible : {erreur}</source>
        <translation>기존 파일을 바꿀 수 없습니다: {erreur}</translation>
    </message>
    <message>
        <source>Ce n&apos;est pas un fichier ordinaire</source>
        <translation>일반 파일이 아닙니다</translation>
    </message>
    <message>
        <source>Le fichier est trop grand</source>
        <translation>파일이 너무 큽니다</translation>
    </message>
    <message>
        <source>Le chemin contient un caractère nul</source>
        <translation>경로에 널 문자가 있습니다</translation>
    </message>
    <message>
        <source>Le fichier n&apos;est pas un document JSON valide</source>
        <translation>파일이 올바른 JSON 문서가 아닙니다</translation>
    </message>
    <message>
        <source>Ce fichier n&apos;est pas un show Torvaline</source>
        <translation>이 파일은 Torvaline 쇼가 아닙니다</translation>
    </message>
    <message>
        <source>Ce show ne contient aucune liste de cues</source>
        <translation>이 쇼에는 cue 리스트가 없습니다</translation>
    </message>
    <message>
        <source>Contenu du show illisible : {detail}</source>
        <translation>쇼 내용을 읽을 수 없습니다: {detail}</translation>
    </message>
    <message>
        <source>Un texte du show n&apos;est pas de l&apos;UTF-8 valide</source>
        <translation>쇼의 텍스트 중 올바른 UTF-8이 아닌 것이 있습니다</translation>
    </message>
    <message>
        <source>Le show ferait {taille} Mo, plus que les {max} Mo qu&apos;un show peut avoir pour se rouvrir : le fichier sur le disque n&apos;a pas été modifié</source>
        <translation>쇼 파일이 {taille} MB가 되어 다시 열 수 있는 최대 크기 {max} MB를 넘습니다. 디스크의 파일은 변경되지 않았습니다</translation>
    </message>
    <message>
        <source>Le show contient {nombre} valeurs, plus que les {max} qu&apos;un show peut contenir pour se rouvrir : le fichier sur le disque n&apos;a pas été modifié</source>
        <translation>쇼에 값이 {nombre}개 있어 다시 열 수 있는 최대 {max}개를 넘습니다. 디스크의 파일은 변경되지 않았습니다</translation>
    </message>
    <message>
        <source>Le show contient {nombre} cues, plus que les {max} qu&apos;un show peut contenir pour se rouvrir : le fichier sur le disque n&apos;a pas été modifié</source>
        <translation>쇼에 큐가 {nombre}개 있어 다시 열 수 있는 최대 {max}개를 넘습니다. 디스크의 파일은 변경되지 않았습니다</translation>
    </message>
    <message>
        <source>fichier ou dossier introuvable</source>
        <translation>파일이나 폴더를 찾을 수 없음</translation>
    </message>
    <message>
        <source>un élément du chemin n&apos;est pas un dossier</source>
        <translation>경로의 일부가 폴더가 아님</translation>
    </message>
    <message>
        <source>permission refusée</source>
        <translation>권한이 거부됨</translation>
    </message>
    <message>
        <source>c&apos;est un dossier</source>
        <translation>폴더임</translation>
    </message>
    <message>
        <source>plus de place sur le disque</source>
        <translation>디스크 공간 부족</translation>
    </message>
    <message>
        <source>disque en lecture seule</source>
        <translation>읽기 전용 디스크</translation>
    </message>
    <message>
        <source>erreur d&apos;entrée-sortie du disque</source>
        <translation>디스크 입출력 오류</translation>
    </message>
    <message>
        <source>fichier occupé par un autre programme</source>
        <translation>다른 프로그램이 사용 중인 파일</translation>
    </message>
    <message>
        <source>nom de fichier trop long</source>
        <translation>파일 이름이 너무 김</translation>
    </message>
    <message>
        <source>trop de liens symboliques dans le chemin</source>
        <translation>경로에 심볼릭 링크가 너무 많음</translation>
    </message>
    <message>
        <source>trop de fichiers ouverts</source>
        <translation>열린 파일이 너무 많음</translation>
    </message>
    <message>
        <source>mémoire insuffisante</source>
        <translation>메모리 부족</translation>
    </message>
    <message>
        <source>erreur du système n° {code}</source>
        <translation>시스템 오류 {code}</translation>
    </message>
    <message>
        <source>Seul un projet qui a déjà un fichier est enregistré automatiquement ; pendant la lecture d&apos;une cue, l&apos;enregistrement attend la fin de la lecture.</source>
        <translation>이미 파일이 있는 프로젝트만 자동으로 저장됩니다. 큐가 재생 중이면 재생이 끝날 때까지 저장을 기다립니다.</translation>
    </message>
    <message>
        <source>Le fichier ne contient ni mot de passe ni jeton, et seul votre compte peut le lire.</source>
        <translation>파일에는 비밀번호나 토큰이 들어 있지 않으며, 사용자 계정만 읽을 수 있습니다.</translation>
    </message>
    <message>
        <source>Les réglages n&apos;ont pas pu être enregistrés : {error}</source>
        <translation>설정을 저장할 수 없습니다: {error}</translation>
    </message>
    <message>
        <source>Ce fichier change l&apos;accès aux serveurs de cette machine :</source>
        <translation>이 파일은 이 컴퓨터의 서버에 대한 접근을 변경합니다:</translation>
    </message>
    <message>
        <source>Importer sans changer les serveurs</source>
        <translation>서버는 변경하지 않고 가져오기</translation>
    </message>
    <message>
        <source>Réglages importés.</source>
        <translation>설정을 가져왔습니다.</translation>
    </message>
    <message>
        <source>Valeurs ignorées (type ou plage incorrects) : {keys}</source>
        <translation>무시된 값 (잘못된 형식 또는 범위): {keys}</translation>
    </message>
    <message>
        <source>Fader d&apos;executor avec fondu</source>
        <translation>페이드 포함 실행기 페이더</translation>
    </message>
    <message>
        <source>Executor</source>
        <translation>Executor</translation>
    </message>
    <message>
        <source>Durée fondu (s)</source>
        <translation>페이드 시간 (초)</translation>
    </message>
    <message>
        <source>Aller à (timecode ou secondes)</source>
        <translation>이동 (타임코드 또는 초)</translation>
    </message>
    <message>
        <source>Timecode (HH:MM:SS:FF) ou secondes</source>
        <translation>타임코드 (HH:MM:SS:FF) 또는 초</translation>
    </message>
    <message>
        <source>Scène suivante (liste A)</source>
        <translation>다음 장면 (목록 A)</translation>
    </message>
    <message>
        <source>Préparer N° de scène (étape 1/2)</source>
        <translation>장면 번호 준비 (1/2단계)</translation>
    </message>
    <message>
        <source>Index de scène dans la Show</source>
        <translation>Show 안의 장면 인덱스</translation>
    </message>
    <message>
        <source>Déclencher GO sur scène préparée (étape 2/2)</source>
        <translation>준비된 장면에서 GO 실행 (2/2단계)</translation>
    </message>
    <message>
        <source>{adresse} (indisponible)</source>
        <translation>{adresse} (사용 불가)</translation>
    </message>
    <message>
        <source>Afficher le jeton</source>
        <translation>토큰 표시</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir la mire : {raison}</source>
        <translation>테스트 패턴을 열 수 없습니다: {raison}</translation>
    </message>
    <message>
        <source>Fichier introuvable - la cue ne peut pas être lancée</source>
        <translation>파일을 찾을 수 없습니다 - cue를 실행할 수 없습니다</translation>
    </message>
    <message>
        <source>Fichier illisible - la cue ne peut pas être lancée</source>
        <translation>파일을 읽을 수 없습니다 - cue를 실행할 수 없습니다</translation>
    </message>
    <message>
        <source>Format de fichier non pris en charge - la cue ne peut pas être lancée</source>
        <translation>지원하지 않는 파일 형식입니다 - cue를 실행할 수 없습니다</translation>
    </message>
    <message>
        <source>Surface « {surface} » : écran {n} non connecté, image envoyée sur l&apos;écran {m}</source>
        <translation>서페이스 “{surface}”: 화면 {n} 연결되지 않음, 화면 {m}(으)로 영상을 보냅니다</translation>
    </message>
    <message>
        <source>Impossible de lire la vidéo « {fichier} » : {raison}</source>
        <translation>비디오 &quot;{fichier}&quot;을(를) 재생할 수 없습니다: {raison}</translation>
    </message>
    <message>
        <source>Impossible de lire le flux « {adresse} » : {raison}</source>
        <translation>스트림 &quot;{adresse}&quot;을(를) 재생할 수 없습니다: {raison}</translation>
    </message>
    <message>
        <source>aucun fichier</source>
        <translation>파일 없음</translation>
    </message>
    <message>
        <source>aucune fenêtre de sortie</source>
        <translation>출력 창 없음</translation>
    </message>
    <message>
        <source>adresse de flux non réseau</source>
        <translation>네트워크 스트림 주소가 아님</translation>
    </message>
    <message>
        <source>une cue vidéo n&apos;ouvre que des fichiers locaux</source>
        <translation>비디오 cue는 로컬 파일만 엽니다</translation>
    </message>
    <message>
        <source>média illisible</source>
        <translation>읽을 수 없는 미디어</translation>
    </message>
    <message>
        <source>Image introuvable : {fichier}</source>
        <translation>이미지를 찾을 수 없습니다: {fichier}</translation>
    </message>
    <message>
        <source>Image illisible (format inconnu ou fichier endommagé) : {fichier}</source>
        <translation>이미지를 읽을 수 없습니다(알 수 없는 형식이거나 손상된 파일): {fichier}</translation>
    </message>
    <message>
        <source>Image refusée : {fichier} annonce {largeur} x {hauteur} pixels, au-delà de la limite de {limite} mégapixels</source>
        <translation>이미지 거부됨: {fichier}의 크기가 {largeur} x {hauteur} 픽셀로 {limite}메가픽셀 제한을 넘습니다</translation>
    </message>
    <message>
        <source>Image refusée : {fichier} pèse {taille} Mo, trop pour les pixels qu&apos;il annonce</source>
        <translation>이미지 거부됨: {fichier}의 크기가 {taille} MB로, 표시된 픽셀 수에 비해 너무 큽니다</translation>
    </message>
    <message>
        <source>Image refusée : trop lourde pour les pixels qu&apos;elle annonce, ou de plus de {limite} mégapixels</source>
        <translation>이미지 거부됨: 표시된 픽셀 수에 비해 너무 크거나 {limite}메가픽셀을 초과합니다</translation>
    </message>
    <message>
        <source>Texte refusé : plus de {octets} octets ou de {lignes} lignes</source>
        <translation>텍스트 거부됨: {octets}바이트 또는 {lignes}줄 초과</translation>
    </message>
    <message>
        <source>Lecture de l&apos;image interrompue : {fichier}</source>
        <translation>이미지 읽기가 중단되었습니다: {fichier}</translation>
    </message>
    <message>
        <source>ouverture impossible : {raison}</source>
        <translation>열 수 없음: {raison}</translation>
    </message>
    <message>
        <source>le fichier n&apos;est pas une vidéo que le programme sait lire</source>
        <translation>프로그램이 읽을 수 있는 동영상 파일이 아닙니다</translation>
    </message>
    <message>
        <source>aucune réponse en {secondes} s</source>
        <translation>{secondes}초 동안 응답 없음</translation>
    </message>
    <message>
        <source>aucune image dans le flux</source>
        <translation>스트림에 영상이 없음</translation>
    </message>
    <message>
        <source>aucune piste image ni son</source>
        <translation>영상 트랙도 오디오 트랙도 없음</translation>
    </message>
    <message>
        <source>FFmpeg n&apos;a pas de décodeur pour {codec}</source>
        <translation>FFmpeg에 {codec} 디코더가 없음</translation>
    </message>
    <message>
        <source>décodeur {codec} inutilisable : {raison}</source>
        <translation>{codec} 디코더를 사용할 수 없음: {raison}</translation>
    </message>
    <message>
        <source>aucune image reçue depuis {secondes} s</source>
        <translation>{secondes}초 동안 영상을 받지 못함</translation>
    </message>
    <message>
        <source>lecture interrompue : {raison}</source>
        <translation>읽기 중단됨: {raison}</translation>
    </message>
    <message>
        <source>décodage impossible : {raison}</source>
        <translation>디코딩할 수 없음: {raison}</translation>
    </message>
    <message>
        <source>image {format} impossible à convertir</source>
        <translation>{format} 이미지를 변환할 수 없음</translation>
    </message>
    <message>
        <source>erreur du décodeur : {raison}</source>
        <translation>디코더 오류: {raison}</translation>
    </message>
    <message>
        <source>erreur inconnue du décodeur</source>
        <translation>알 수 없는 디코더 오류</translation>
    </message>
    <message>
        <source>adresse non prise en charge ({schema})</source>
        <translation>지원하지 않는 주소 ({schema})</translation>
    </message>
    <message>
        <source>Adresse d&apos;écoute :</source>
        <translation>수신 주소:</translation>
    </message>
    <message>
        <source>Code de session :</source>
        <translation>세션 코드:</translation>
    </message>
    <message>
        <source>Session hébergée : donnez ce code aux collaborateurs.</source>
        <translation>호스팅 중인 세션: 이 코드를 협업자에게 알려 주세요.</translation>
    </message>
    <message>
        <source>Nouveau code</source>
        <translation>새 코드</translation>
    </message>
    <message>
        <source>Les machines déjà admises gardent leur accès ; seules les prochaines connexions demandent le nouveau code.</source>
        <translation>이미 허가된 컴퓨터는 접근 권한을 유지하며, 이후 연결에만 새 코드가 필요합니다.</translation>
    </message>
    <message>
        <source>Empreinte de cet hôte : {empreinte}</source>
        <translation>이 호스트의 지문: {empreinte}</translation>
    </message>
    <message>
        <source>Connecté à {hote}</source>
        <translation>{hote}에 연결됨</translation>
    </message>
    <message>
        <source>Empreinte de l&apos;hôte : {empreinte}</source>
        <translation>호스트 지문: {empreinte}</translation>
    </message>
    <message>
        <source>Empreinte de l&apos;hôte : en attente de la connexion…</source>
        <translation>호스트 지문: 연결 대기 중…</translation>
    </message>
    <message>
        <source>Révoquer</source>
        <translation>권한 취소</translation>
    </message>
    <message>
        <source>Retire l&apos;accès de cette machine et ferme ses connexions ; elle devra de nouveau saisir le code de session.</source>
        <translation>이 컴퓨터의 접근 권한을 없애고 연결을 닫습니다. 다시 세션 코드를 입력해야 합니다.</translation>
    </message>
    <message>
        <source>Donne le contrôle complet du spectacle et des appareils de cette machine.</source>
        <translation>이 컴퓨터에 공연과 장비에 대한 전체 제어 권한을 줍니다.</translation>
    </message>
    <message>
        <source>Lecture seule : votre niveau d&apos;accès ne permet pas de modifier le routage de l&apos;hôte.</source>
        <translation>읽기 전용: 현재 접근 수준으로는 호스트의 라우팅을 변경할 수 없습니다.</translation>
    </message>
    <message>
        <source>(inconnu : %1)</source>
        <translation>(알 수 없음: %1)</translation>
    </message>
    <message>
        <source>Supprimer la sortie « %1 » de la machine hôte ?</source>
        <translation>호스트 컴퓨터에서 출력 “%1”을(를) 삭제할까요?</translation>
    </message>
    <message>
        <source>Surfaces placées sur cette sortie : %1</source>
        <translation>이 출력에 배치된 표면: %1</translation>
    </message>
    <message>
        <source>Supprimer la sortie</source>
        <translation>출력 삭제</translation>
    </message>
    <message>
        <source>Supprimer la surface</source>
        <translation>표면 삭제</translation>
    </message>
    <message>
        <source>Supprimer la surface « %1 » de la machine hôte ?</source>
        <translation>호스트 컴퓨터에서 표면 “%1”을(를) 삭제할까요?</translation>
    </message>
    <message>
        <source>Supprimer la sortie audio</source>
        <translation>오디오 출력 삭제</translation>
    </message>
    <message>
        <source>Supprimer la sortie audio « %1 » de la machine hôte ? Le patch ne l&apos;utilisera plus.</source>
        <translation>호스트 컴퓨터에서 오디오 출력 “%1”을(를) 삭제할까요? 패치에서 더 이상 사용하지 않습니다.</translation>
    </message>
    <message>
        <source>Saisir une nouvelle valeur pour remplacer celle de l&apos;hôte. Elle est envoyée chiffrée à l&apos;hôte et n&apos;est pas conservée sur cette machine. Laissé vide, la valeur de l&apos;hôte est conservée. Elle ne s&apos;efface que sur la machine hôte.</source>
        <translation>호스트의 값을 바꾸려면 새 값을 입력하세요. 값은 암호화되어 호스트로 전송되며 이 컴퓨터에는 저장되지 않습니다. 비워 두면 호스트의 값이 유지됩니다. 값은 호스트 컴퓨터에서만 지울 수 있습니다.</translation>
    </message>
    <message>
        <source>Port invalide : un nombre entier de 1 à 65535. Rien n&apos;a été envoyé.</source>
        <translation>잘못된 포트: 1에서 65535 사이의 정수여야 합니다. 아무것도 전송되지 않았습니다.</translation>
    </message>
    <message>
        <source>Autoriser l&apos;assistant à piloter la lecture (GO, stop, pause)</source>
        <translation>어시스턴트가 재생을 제어하도록 허용 (GO, 정지, 일시 정지)</translation>
    </message>
    <message>
        <source>Sans cette case, l&apos;assistant peut lire et modifier la conduite mais ne peut rien lancer ni arrêter sur scène.</source>
        <translation>이 항목을 선택하지 않으면 어시스턴트는 진행표를 읽고 수정할 수 있지만 무대에서 아무것도 시작하거나 정지할 수 없습니다.</translation>
    </message>
    <message>
        <source>Assistant : {outil} {cue}</source>
        <translation>어시스턴트: {outil} {cue}</translation>
    </message>
    <message>
        <source>Média trouvé sous un nom qui ne diffère que par la casse : {chemin}</source>
        <translation>대소문자만 다른 이름으로 미디어를 찾음: {chemin}</translation>
    </message>
    <message>
        <source>Nombre de lectures QLab {nombre} ramené à {limite}</source>
        <translation>QLab 재생 횟수 {nombre}을(를) {limite}(으)로 줄임</translation>
    </message>
    <message>
        <source>⏳</source>
        <translation>⏳</translation>
    </message>
    <message>
        <source>Aperçu seul (rien sur les écrans)</source>
        <translation>미리보기 전용 (화면에 표시 안 함)</translation>
    </message>
    <message>
        <source>Les cues lancées ensuite ne s&apos;affichent que dans ce moniteur, pas sur les écrans (répétition)</source>
        <translation>이제부터 시작하는 큐는 화면이 아닌 이 모니터에만 표시됩니다 (리허설)</translation>
    </message>
    <message>
        <source>⚠ Surface de taille nulle</source>
        <translation>⚠ 크기가 0인 서피스</translation>
    </message>
    <message>
        <source>⚠ Fenêtres impossibles à composer : {n}</source>
        <translation>⚠ 합성할 수 없는 창: {n}</translation>
    </message>
    <message>
        <source>⚠ Source absente des réglages</source>
        <translation>⚠ 설정에 없는 소스</translation>
    </message>
    <message>
        <source>Valeur MIDI de QLab {valeur} ramenée à {limite}</source>
        <translation>QLab MIDI 값 {valeur}을(를) {limite}(으)로 조정함</translation>
    </message>
    <message>
        <source>... et {n} autres</source>
        <translation>... 외 {n}개</translation>
    </message>
    <message>
        <source>Torvaline peut envoyer une fois par jour des statistiques d&apos;usage anonymes : version, système, langue et familles de fonctions utilisées, sans nom ni contenu de spectacle. Les autoriser ?</source>
        <translation>Torvaline은 하루에 한 번 익명 사용 통계(버전, 시스템, 언어, 사용한 기능 종류)를 보낼 수 있습니다. 공연 이름이나 내용은 포함되지 않습니다. 허용하시겠습니까?</translation>
    </message>
    <message>
        <source>Voir le contenu</source>
        <translation>내용 보기</translation>
    </message>
    <message>
        <source>Contenu des statistiques d&apos;usage</source>
        <translation>사용 통계 내용</translation>
    </message>
    <message>
        <source>Modification refusée : liaison avec l&apos;hôte coupée</source>
        <translation>변경 거부됨: 호스트와의 연결이 끊어졌습니다</translation>
    </message>
    <message>
        <source>Commande refusée : liaison avec l&apos;hôte coupée</source>
        <translation>명령 거부됨: 호스트와의 연결이 끊어졌습니다</translation>
    </message>
    <message>
        <source>Modification refusée : accès {niveau}</source>
        <translation>변경 거부됨: {niveau} 권한</translation>
    </message>
    <message>
        <source>Commande refusée : accès {niveau}</source>
        <translation>명령 거부됨: {niveau} 권한</translation>
    </message>
    <message>
        <source>Ajout refusé : des groupes seraient imbriqués sur plus de {max} niveaux</source>
        <translation>추가 거부됨: 그룹이 {max}단계를 넘어 중첩됩니다</translation>
    </message>
    <message>
        <source>Ajout refusé : le show passerait les {max} cues qu&apos;il peut contenir</source>
        <translation>추가 거부됨: 쇼가 담을 수 있는 {max}개의 큐를 넘게 됩니다</translation>
    </message>
    <message>
        <source>Plafond de {limite} cues du show atteint : cette cue et toutes les suivantes ne sont pas reprises</source>
        <translation>쇼의 최대 cue 수 {limite}개에 도달함: 이 cue와 그 뒤의 모든 cue는 가져오지 않음</translation>
    </message>
    <message>
        <source>Groupes imbriqués sur plus de {limite} niveaux : les cues de ce groupe ne sont pas reprises</source>
        <translation>그룹이 {limite}단계를 넘게 중첩됨: 이 그룹의 cue는 가져오지 않음</translation>
    </message>
    <message>
        <source>Nom de plus de {limite} caractères, coupé</source>
        <translation>{limite}자를 넘는 이름, 잘림</translation>
    </message>
    <message>
        <source>Numéro de plus de {limite} caractères, coupé</source>
        <translation>{limite}자를 넘는 번호, 잘림</translation>
    </message>
    <message>
        <source>Notes de plus de {limite} caractères, coupées</source>
        <translation>{limite}자를 넘는 메모, 잘림</translation>
    </message>
    <message>
        <source>Géométrie vidéo de QLab non reprise : {champs}</source>
        <translation>QLab 비디오 지오메트리를 가져오지 않음: {champs}</translation>
    </message>
    <message>
        <source>Les cues qu&apos;elle contient ne sont pas reprises</source>
        <translation>이 cue에 들어 있는 cue는 가져오지 않음</translation>
    </message>
    <message>
        <source>Erreur inconnue.</source>
        <translation>알 수 없는 오류입니다.</translation>
    </message>
    <message>
        <source>La conduite n&apos;a pas pu être convertie.</source>
        <translation>진행표를 변환할 수 없습니다.</translation>
    </message>
    <message>
        <source>« {name} » ({machine}, adresse {address}) souhaite rejoindre la session.
Quel niveau d&apos;accès lui accorder ?</source>
        <translation>&quot;{name}&quot; ({machine}, 주소 {address})이(가) 세션 참여를 요청합니다.
어떤 접근 권한을 부여하시겠습니까?</translation>
    </message>
    <message>
        <source>Machines appairées avec cet hôte, connectées ou non. Ajustez le niveau d&apos;accès de chacune ; le changement est immédiat.</source>
        <translation>이 호스트와 페어링된 컴퓨터입니다(연결 여부와 관계없이). 각 컴퓨터의 접근 권한을 조정하세요. 변경 사항은 즉시 적용됩니다.</translation>
    </message>
    <message>
        <source>Aucune machine appairée.</source>
        <translation>페어링된 컴퓨터가 없습니다.</translation>
    </message>
    <message>
        <source>Connectée</source>
        <translation>연결됨</translation>
    </message>
    <message>
        <source>Hors ligne, dernier contact le {date}</source>
        <translation>오프라인, 마지막 연결 {date}</translation>
    </message>
    <message>
        <source>Hors ligne, dernier contact inconnu</source>
        <translation>오프라인, 마지막 연결 시각 알 수 없음</translation>
    </message>
    <message>
        <source>Coworking : l&apos;hôte refuse pour l&apos;instant les appairages depuis cette adresse (trop de codes faux) ; nouvel essai automatique</source>
        <translation>코워킹: 호스트가 현재 이 주소의 페어링을 거부합니다(잘못된 코드가 너무 많음). 자동으로 다시 시도합니다</translation>
    </message>
    <message>
        <source>Cocher cette case donne votre accord à l&apos;envoi ; la décocher le retire.</source>
        <translation>이 상자를 선택하면 전송에 동의하는 것이며, 선택을 해제하면 동의가 철회됩니다.</translation>
    </message>
    <message>
        <source>Comportement Stop All</source>
        <translation>Stop All 동작</translation>
    </message>
    <message>
        <source>Afficher / Masquer l&apos;inspector</source>
        <translation>인스펙터 표시 / 숨기기</translation>
    </message>
    <message>
        <source>Le système n&apos;a pas pu ouvrir le dossier des journaux. Il se trouve ici :</source>
        <translation>시스템이 로그 폴더를 열 수 없습니다. 폴더 위치:</translation>
    </message>
    <message>
        <source>Fichier créé sur le Bureau :
{name}

Envoyez-le en pièce jointe à {adresse} en décrivant le problème rencontré.</source>
        <translation>바탕 화면에 파일이 생성되었습니다:
{name}

발생한 문제를 설명하여 {adresse}(으)로 첨부해 보내 주세요.</translation>
    </message>
    <message>
        <source>Fichier créé sur le Bureau :
{name}

Joignez-le à votre demande d&apos;aide en décrivant le problème rencontré.</source>
        <translation>바탕 화면에 파일이 생성되었습니다:
{name}

발생한 문제를 설명하여 도움 요청에 첨부해 주세요.</translation>
    </message>
    <message>
        <source>Cue {type}</source>
        <translation>{type} 큐</translation>
    </message>
    <message>
        <source>Flux</source>
        <translation>스트림</translation>
    </message>
    <message>
        <source>Fondu</source>
        <translation>페이드</translation>
    </message>
    <message>
        <source>Attente</source>
        <translation>대기</translation>
    </message>
    <message>
        <source>Aller à</source>
        <translation>이동</translation>
    </message>
    <message>
        <source>Séparateur</source>
        <translation>구분선</translation>
    </message>
    <message>
        <source>Enregistré : {chemin}</source>
        <translation>저장됨: {chemin}</translation>
    </message>
    <message>
        <source>Coworking : {action} indisponible en mode client</source>
        <translation>코워킹: 클라이언트 모드에서는 {action}을(를) 사용할 수 없습니다</translation>
    </message>
    <message>
        <source>nouveau projet</source>
        <translation>새 프로젝트</translation>
    </message>
    <message>
        <source>ouvrir un projet</source>
        <translation>프로젝트 열기</translation>
    </message>
    <message>
        <source>importer des sous-titres</source>
        <translation>자막 가져오기</translation>
    </message>
    <message>
        <source>annuler</source>
        <translation>실행 취소</translation>
    </message>
    <message>
        <source>rétablir</source>
        <translation>다시 실행</translation>
    </message>
    <message>
        <source>Serveur MCP : {erreur}</source>
        <translation>MCP 서버: {erreur}</translation>
    </message>
    <message>
        <source>Serveur MCP : en écoute sur {adresse}</source>
        <translation>MCP 서버: {adresse}에서 수신 대기 중</translation>
    </message>
    <message>
        <source>Création :</source>
        <translation>생성 중:</translation>
    </message>
    <message>
        <source>Bundle créé :</source>
        <translation>번들 생성됨:</translation>
    </message>
    <message>
        <source>Bouge un contrôleur MIDI pour {canal}...</source>
        <translation>{canal}에 사용할 MIDI 컨트롤러를 움직이세요...</translation>
    </message>
    <message>
        <source>CC{numero} assigné ✓</source>
        <translation>CC{numero} 할당됨 ✓</translation>
    </message>
    <message>
        <source>données illisibles : fichier endommagé ou format inconnu</source>
        <translation>읽을 수 없는 데이터: 손상된 파일이거나 알 수 없는 형식</translation>
    </message>
    <message>
        <source>fin du fichier atteinte trop tôt</source>
        <translation>파일 끝에 너무 일찍 도달함</translation>
    </message>
    <message>
        <source>aucun décodeur pour ce format</source>
        <translation>이 형식의 디코더가 없음</translation>
    </message>
    <message>
        <source>format de fichier inconnu</source>
        <translation>알 수 없는 파일 형식</translation>
    </message>
    <message>
        <source>type d&apos;adresse non pris en charge</source>
        <translation>지원되지 않는 주소 유형</translation>
    </message>
    <message>
        <source>flux introuvable</source>
        <translation>스트림을 찾을 수 없음</translation>
    </message>
    <message>
        <source>accès refusé par le serveur (401)</source>
        <translation>서버가 접근을 거부함 (401)</translation>
    </message>
    <message>
        <source>accès refusé par le serveur (403)</source>
        <translation>서버가 접근을 거부함 (403)</translation>
    </message>
    <message>
        <source>introuvable sur le serveur (404)</source>
        <translation>서버에서 찾을 수 없음 (404)</translation>
    </message>
    <message>
        <source>erreur inconnue</source>
        <translation>알 수 없는 오류</translation>
    </message>
    <message>
        <source>connexion refusée</source>
        <translation>연결이 거부됨</translation>
    </message>
    <message>
        <source>délai de connexion dépassé</source>
        <translation>연결 시간 초과</translation>
    </message>
    <message>
        <source>connexion coupée par l&apos;autre machine</source>
        <translation>상대 컴퓨터가 연결을 끊음</translation>
    </message>
    <message>
        <source>réseau inaccessible</source>
        <translation>네트워크에 연결할 수 없음</translation>
    </message>
    <message>
        <source>machine inaccessible</source>
        <translation>호스트에 연결할 수 없음</translation>
    </message>
    <message>
        <source>Dossier</source>
        <translation>폴더</translation>
    </message>
    <message>
        <source>Lecteur</source>
        <translation>드라이브</translation>
    </message>
    <message>
        <source>Raccourci</source>
        <translation>바로 가기</translation>
    </message>
    <message>
        <source>Inconnu</source>
        <translation>알 수 없음</translation>
    </message>
    <message>
        <source>{largeur} x {hauteur} pixels, au-delà de la limite de {limite} mégapixels</source>
        <translation>{largeur} x {hauteur} 픽셀, {limite}메가픽셀 한도 초과</translation>
    </message>
    <message>
        <source>La vidéo « {fichier} » n&apos;a aucune image : seul son son est joué</source>
        <translation>비디오 &quot;{fichier}&quot;에 영상이 없습니다: 소리만 재생됩니다</translation>
    </message>
    <message>
        <source>Coworking HÔTE : en écoute sur {adresse}:{port}</source>
        <translation>코워킹 호스트: {adresse}:{port}에서 수신 대기 중</translation>
    </message>
    <message>
        <source>Serveur coworking arrêté : {raison}</source>
        <translation>코워킹 서버 중지됨: {raison}</translation>
    </message>
    <message>
        <source>Impossible d&apos;héberger la session sur le port {port} : {raison}</source>
        <translation>포트 {port}에서 세션을 호스팅할 수 없습니다: {raison}</translation>
    </message>
    <message>
        <source>En écoute sur le port {port}</source>
        <translation>포트 {port}에서 수신 대기 중</translation>
    </message>
    <message>
        <source>Ouverture du port {port}…</source>
        <translation>포트 {port} 여는 중…</translation>
    </message>
    <message>
        <source>Réessayer sur ce port</source>
        <translation>이 포트로 다시 시도</translation>
    </message>
    <message>
        <source>Coworking : la demande de {nom} n&apos;attend plus de réponse</source>
        <translation>코워킹: {nom}의 요청은 더 이상 응답을 기다리지 않습니다</translation>
    </message>
    <message>
        <source>Coworking : %1 reconnecté (%2)</source>
        <translation>코워킹: %1 다시 연결됨 (%2)</translation>
    </message>
    <message>
        <source>Coworking : réponse pour %1 arrivée trop tard, ignorée</source>
        <translation>코워킹: %1에 대한 응답이 너무 늦어 무시됨</translation>
    </message>
    <message>
        <source>Coworking : %1 admis (%2)</source>
        <translation>코워킹: %1 승인됨 (%2)</translation>
    </message>
    <message>
        <source>Coworking : %1 refusé</source>
        <translation>코워킹: %1 거부됨</translation>
    </message>
    <message>
        <source>Coworking : %1 connecté (%2)</source>
        <translation>코워킹: %1 연결됨 (%2)</translation>
    </message>
    <message>
        <source>Coworking : %1 déconnecté</source>
        <translation>코워킹: %1 연결 끊김</translation>
    </message>
    <message>
        <source>Coworking : accès de %1 révoqué</source>
        <translation>코워킹: %1의 접근 권한 취소됨</translation>
    </message>
    <message>
        <source>Coworking : identité de l&apos;hôte indisponible (%1)</source>
        <translation>코워킹: 호스트 신원을 사용할 수 없음 (%1)</translation>
    </message>
    <message>
        <source>Coworking : %1</source>
        <translation>코워킹: %1</translation>
    </message>
    <message>
        <source>Coworking : action &apos;%1&apos; refusée pour %2 (permission)</source>
        <translation>코워킹: %2의 &apos;%1&apos; 작업 거부됨 (권한)</translation>
    </message>
    <message>
        <source>Coworking CLIENT : connecté à %1:%2</source>
        <translation>코워킹 클라이언트: %1:%2에 연결됨</translation>
    </message>
    <message>
        <source>Coworking : arrêté</source>
        <translation>코워킹: 중지됨</translation>
    </message>
    <message>
        <source>Coworking : déconnecté (%1)</source>
        <translation>코워킹: 연결 끊김 (%1)</translation>
    </message>
    <message>
        <source>Coworking : hôte vérifié, empreinte %1</source>
        <translation>코워킹: 호스트 확인됨, 지문 %1</translation>
    </message>
    <message>
        <source>Coworking : l&apos;hôte %1 n&apos;a pas prouvé le code de session, connexion abandonnée</source>
        <translation>코워킹: 호스트 %1이(가) 세션 코드를 증명하지 못해 연결을 포기함</translation>
    </message>
    <message>
        <source>Coworking : hôte inconnu (%1), saisissez le code de session</source>
        <translation>코워킹: 알 수 없는 호스트 (%1), 세션 코드를 입력하세요</translation>
    </message>
    <message>
        <source>Coworking : accès %1</source>
        <translation>코워킹: 접근 %1</translation>
    </message>
    <message>
        <source>Coworking : action &apos;%1&apos; refusée pour %2 (%3)</source>
        <translation>코워킹: %2의 &apos;%1&apos; 작업 거부됨 (%3)</translation>
    </message>
    <message>
        <source>Coworking : routing mis à jour (%1)</source>
        <translation>코워킹: 라우팅 갱신됨 (%1)</translation>
    </message>
    <message>
        <source>Coworking : réglages non enregistrés (%1)</source>
        <translation>코워킹: 설정이 저장되지 않음 (%1)</translation>
    </message>
    <message>
        <source>Coworking : mire impossible sur &apos;%1&apos;</source>
        <translation>코워킹: &apos;%1&apos;에 테스트 패턴을 표시할 수 없음</translation>
    </message>
    <message>
        <source>Coworking : mire lancée sur &apos;%1&apos; (demande distante)</source>
        <translation>코워킹: &apos;%1&apos;에 테스트 패턴 시작됨 (원격 요청)</translation>
    </message>
    <message>
        <source>Coworking : mire arrêtée sur &apos;%1&apos; (demande distante)</source>
        <translation>코워킹: &apos;%1&apos;의 테스트 패턴 중지됨 (원격 요청)</translation>
    </message>
    <message>
        <source>Coworking : demande d&apos;asset refusée (fichier hors projet)</source>
        <translation>코워킹: 에셋 요청 거부됨 (프로젝트 밖의 파일)</translation>
    </message>
    <message>
        <source>Client coworking arrêté : %1</source>
        <translation>코워킹 클라이언트 중지됨: %1</translation>
    </message>
    <message>
        <source>L&apos;hôte a refusé la modification (%1) ; ses valeurs sont rétablies dans la fenêtre.</source>
        <translation>호스트가 변경을 거부했습니다(%1). 창에 호스트의 값이 다시 표시됩니다.</translation>
    </message>
    <message>
        <source>Indisponible avec l&apos;accès {niveau}</source>
        <translation>{niveau} 권한으로는 사용할 수 없음</translation>
    </message>
    <message>
        <source>  +{n} de plus…</source>
        <translation>  +{n}개 더…</translation>
    </message>
    <message>
        <source>  + Cue :  </source>
        <translation>  + Cue:  </translation>
    </message>
    <message>
        <source>Manuel (host / adresse directe)</source>
        <translation>수동 (호스트 / 직접 주소)</translation>
    </message>
    <message>
        <source>Args :</source>
        <translation>인수:</translation>
    </message>
    <message>
        <source>Host :</source>
        <translation>호스트:</translation>
    </message>
    <message>
        <source>Adresse :</source>
        <translation>주소:</translation>
    </message>
    <message>
        <source>Position X/Y :</source>
        <translation>위치 X/Y:</translation>
    </message>
    <message>
        <source>Rotation X/Y/Z :</source>
        <translation>회전 X/Y/Z:</translation>
    </message>
    <message>
        <source>QoS :</source>
        <translation>QoS:</translation>
    </message>
    <message>
        <source>Scale W×H:</source>
        <translation>배율 W×H:</translation>
    </message>
    <message>
        <source>Canal {n} :</source>
        <translation>채널 {n}:</translation>
    </message>
    <message>
        <source>Ch {n}  (ex: Face L, Retour, Sub...)</source>
        <translation>Ch {n}  (예: Front L, 모니터, Sub...)</translation>
    </message>
    <message>
        <source>Sortie {n} :</source>
        <translation>출력 {n}:</translation>
    </message>
    <message>
        <source>OK - Message test envoyé → {adresse}</source>
        <translation>OK - 테스트 메시지 전송됨 → {adresse}</translation>
    </message>
    <message>
        <source>Ouvrir projet</source>
        <translation>프로젝트 열기</translation>
    </message>
    <message>
        <source>Emplacement du bundle</source>
        <translation>번들 위치</translation>
    </message>
    <message>
        <source>Aucune vidéo</source>
        <translation>비디오 없음</translation>
    </message>
    <message>
        <source>{nom} (copie)</source>
        <translation>{nom} (사본)</translation>
    </message>
    <message>
        <source>Médias</source>
        <translation>미디어</translation>
    </message>
    <message>
        <source>Sortie LR</source>
        <translation>LR 출력</translation>
    </message>
    <message>
        <source>Écran par défaut</source>
        <translation>기본 화면</translation>
    </message>
    <message>
        <source>Surface principale</source>
        <translation>메인 서피스</translation>
    </message>
    <message>
        <source>Stop Preview</source>
        <translation>미리보기 중지</translation>
    </message>
    <message>
        <source>Reset points</source>
        <translation>점 초기화</translation>
    </message>
    <message>
        <source>Lier Ch {i} et Ch {n}</source>
        <translation>Ch {i}와 Ch {n} 연결</translation>
    </message>
    <message>
        <source>Le fichier n&apos;est pas un document JSON valide : ligne {ligne}, colonne {colonne} ({raison})</source>
        <translation>이 파일은 올바른 JSON 문서가 아닙니다: {ligne}행, {colonne}열 ({raison})</translation>
    </message>
    <message>
        <source>texte en trop après la valeur</source>
        <translation>값 뒤에 남는 텍스트</translation>
    </message>
    <message>
        <source>valeur inconnue</source>
        <translation>알 수 없는 값</translation>
    </message>
    <message>
        <source>valeur attendue, fin du texte</source>
        <translation>값이 와야 하는데 텍스트가 끝남</translation>
    </message>
    <message>
        <source>valeur attendue</source>
        <translation>값이 와야 함</translation>
    </message>
    <message>
        <source>imbrication trop profonde</source>
        <translation>중첩이 너무 깊음</translation>
    </message>
    <message>
        <source>clé attendue</source>
        <translation>키가 와야 함</translation>
    </message>
    <message>
        <source>« : » attendu</source>
        <translation>“:”이(가) 와야 함</translation>
    </message>
    <message>
        <source>« , » ou « } » attendu</source>
        <translation>“,” 또는 “}”이(가) 와야 함</translation>
    </message>
    <message>
        <source>« , » ou « ] » attendu</source>
        <translation>“,” 또는 “]”이(가) 와야 함</translation>
    </message>
    <message>
        <source>échappement \u incomplet</source>
        <translation>불완전한 \u 이스케이프</translation>
    </message>
    <message>
        <source>échappement \u invalide</source>
        <translation>잘못된 \u 이스케이프</translation>
    </message>
    <message>
        <source>texte UTF-8 invalide</source>
        <translation>잘못된 UTF-8 텍스트</translation>
    </message>
    <message>
        <source>texte non terminé</source>
        <translation>끝나지 않은 텍스트</translation>
    </message>
    <message>
        <source>caractère de contrôle dans un texte</source>
        <translation>텍스트 안의 제어 문자</translation>
    </message>
    <message>
        <source>demi-caractère UTF-16 isolé</source>
        <translation>짝 없는 UTF-16 서로게이트</translation>
    </message>
    <message>
        <source>échappement inconnu</source>
        <translation>알 수 없는 이스케이프</translation>
    </message>
    <message>
        <source>nombre invalide</source>
        <translation>잘못된 숫자</translation>
    </message>
    <message>
        <source>nombre trop grand</source>
        <translation>숫자가 너무 큼</translation>
    </message>
    <message>
        <source>{nombre} textes de ce show dépassaient leur longueur maximale et ont été coupés à l&apos;ouverture. Le show les gardera coupés quand il sera enregistré :</source>
        <translation>이 쇼의 텍스트 {nombre}개가 최대 길이를 넘어 열 때 잘렸습니다. 쇼를 저장하면 잘린 채로 저장됩니다:</translation>
    </message>
    <message>
        <source>{cue} : « {champ} » coupé à {limite} octets</source>
        <translation>{cue}: “{champ}”이(가) {limite}바이트로 잘림</translation>
    </message>
    <message>
        <source>{cue} : « {champ} » coupé à {limite} éléments</source>
        <translation>{cue}: “{champ}”이(가) {limite}개 항목으로 잘림</translation>
    </message>
    <message>
        <source>{cue} : « {champ} » coupé à {limite} caractères</source>
        <translation>{cue}: “{champ}”이(가) {limite}자로 잘림</translation>
    </message>
    <message>
        <source>Textes coupés</source>
        <translation>잘린 텍스트</translation>
    </message>
    <message>
        <source>Adresse OSC de plus de {limite} caractères, coupée</source>
        <translation>{limite}자를 넘는 OSC 주소, 잘림</translation>
    </message>
    <message>
        <source>Message OSC coupé à {nombre} arguments de {limite} caractères au plus</source>
        <translation>OSC 메시지가 최대 {limite}자의 인수 {nombre}개로 잘림</translation>
    </message>
    <message>
        <source>Nom de liste de plus de {limite} caractères, coupé</source>
        <translation>{limite}자를 넘는 목록 이름, 잘림</translation>
    </message>
    <message>
        <source>Aucun numéro après « {precedent} » ne tient en {limite} caractères : cue laissée sans numéro</source>
        <translation>“{precedent}” 다음 번호가 {limite}자 안에 들어가지 않음: 번호 없이 둔 cue</translation>
    </message>
    <message>
        <source>Taille maximale d&apos;un show ({limite} Mo) atteinte : cette cue et toutes les suivantes ne sont pas reprises</source>
        <translation>쇼의 최대 크기({limite}MB)에 도달: 이 cue와 그 뒤의 모든 cue를 가져오지 않습니다</translation>
    </message>
    <message>
        <source>{champ} : un collaborateur a mis « {valeur} »</source>
        <translation>{champ}: 공동 작업자가 “{valeur}”(으)로 설정함</translation>
    </message>
    <message>
        <source>Votre saisie est gardée : Appliquer l&apos;enregistre, Annuler reprend la sienne.</source>
        <translation>입력한 값은 유지됩니다. 적용하면 저장되고, 취소하면 공동 작업자의 값이 됩니다.</translation>
    </message>
    <message>
        <source>Un collaborateur a changé aussi des champs que vous modifiez ; vos valeurs, marquées d&apos;un point orange, sont gardées : Appliquer les enregistre, Annuler reprend les siennes.</source>
        <translation>공동 작업자도 편집 중인 필드를 변경했습니다. 주황색 점으로 표시된 입력 값은 유지됩니다. 적용하면 저장되고, 취소하면 공동 작업자의 값이 됩니다.</translation>
    </message>
    <message>
        <source>Valeur refusée : l&apos;hôte accepte de {min} à {max}. Rien n&apos;a été envoyé.</source>
        <translation>값이 거부됨: 호스트는 {min}부터 {max}까지 허용합니다. 아무것도 전송되지 않았습니다.</translation>
    </message>
    <message>
        <source>Modification refusée par l&apos;hôte ({raison}) : {modification}</source>
        <translation>호스트가 수정을 거부함({raison}): {modification}</translation>
    </message>
    <message>
        <source>Non transmis à l&apos;hôte, à refaire si besoin : {modification}</source>
        <translation>호스트에 전달되지 않음, 필요하면 다시 하세요: {modification}</translation>
    </message>
    <message>
        <source>{n} modification(s) en attente de l&apos;hôte, renvoyée(s) à la reconnexion</source>
        <translation>호스트 응답 대기 중인 수정 {n}개, 다시 연결되면 재전송</translation>
    </message>
    <message>
        <source>modification de « {nom} »</source>
        <translation>“{nom}” 수정</translation>
    </message>
    <message>
        <source>ajout de « {nom} »</source>
        <translation>“{nom}” 추가</translation>
    </message>
    <message>
        <source>suppression de « {nom} »</source>
        <translation>“{nom}” 삭제</translation>
    </message>
    <message>
        <source>opération {type}</source>
        <translation>작업 {type}</translation>
    </message>
    <message>
        <source>Sans réponse de l&apos;hôte à la fermeture de la session : {modification}</source>
        <translation>세션을 닫을 때 호스트 응답 없음: {modification}</translation>
    </message>
    <message>
        <source>Révoquer l&apos;accès</source>
        <translation>접근 권한 취소</translation>
    </message>
    <message>
        <source>Révoquer l&apos;accès de « {nom} » ? Ses connexions sont fermées tout de suite ; cette machine devra de nouveau saisir le code de session.</source>
        <translation>“{nom}”의 접근 권한을 취소할까요? 연결이 즉시 닫히며, 이 컴퓨터는 세션 코드를 다시 입력해야 합니다.</translation>
    </message>
    <message>
        <source>L&apos;hôte a fermé la session.</source>
        <translation>호스트가 세션을 닫았습니다.</translation>
    </message>
    <message>
        <source>L&apos;hôte a refusé cette machine. Rouvrez la session pour demander de nouveau l&apos;accès.</source>
        <translation>호스트가 이 컴퓨터를 거부했습니다. 다시 접근을 요청하려면 세션을 다시 여세요.</translation>
    </message>
    <message>
        <source>L&apos;hôte n&apos;a pas répondu à temps. Rouvrez la session pour demander de nouveau l&apos;accès.</source>
        <translation>호스트가 제때 응답하지 않았습니다. 다시 접근을 요청하려면 세션을 다시 여세요.</translation>
    </message>
    <message>
        <source>Contrôle (GO/Stop) : votre niveau d&apos;accès ne permet pas de modifier le routage de l&apos;hôte.</source>
        <translation>제어(GO/Stop): 현재 접근 수준으로는 호스트의 라우팅을 변경할 수 없습니다.</translation>
    </message>
    <message>
        <source>Coworking : {commande} pas encore confirmée par l&apos;hôte, liaison peut-être bloquée</source>
        <translation>코워킹: 호스트가 아직 {commande}을(를) 확인하지 않았습니다. 연결이 멈췄을 수 있습니다</translation>
    </message>
    <message>
        <source>Non joué : {commande} reçue par l&apos;hôte avec {n} s de retard</source>
        <translation>실행 안 됨: {commande}이(가) {n}초 늦게 호스트에 도착했습니다</translation>
    </message>
    <message>
        <source>Exécuté avec retard : {commande} reçue par l&apos;hôte avec {n} s de retard</source>
        <translation>늦게 실행됨: {commande}이(가) {n}초 늦게 호스트에 도착했습니다</translation>
    </message>
</context>
</TS>
