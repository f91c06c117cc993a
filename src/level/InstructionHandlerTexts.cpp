// The instruction texts in the twelve languages of the game, in the order of the
// language index: English, French, Spanish, Portuguese, Italian, Dutch, Russian,
// German, Korean, Japanese, Chinese, Arabic. The Arabic entries are kept in logical
// order; the text widget shapes and orders them right to left.
#include "level/InstructionHandler.h"

// Chosen by ChangeInstructionState for the CameraButton step while mInsSubState is
// CameraFreeHandMode, which StartControlTutorial sets just before it opens the chain. The Russian
// entry is two adjacent literals that join into one string; a comma between them would make
// thirteen entries and move German and all after it one language along.
const InstructionHandler::Texts InstructionHandler::Help1{
    "Tap this icon to change the Camera View.\n Touch and drag to change the angle.",
    "Appuyez sur cette icône pour changer l'angle de la caméra.\n Touchez et faites glisser pour changer l'angle.",
    "Pulsa este icono para cambiar la vista de cámara.\n Pulsa y arrastra para cambiar el ángulo.",
    "Toque neste ícone para mudar a Visão da Camera.\n Toque e arraste para mudar o ângulo.",
    "Tocca questa icona per cambiare il Punto di vista.\n Toccare e trascina per cambiare l'angolo.",
    "Tik op dit pictogram om cameraoverzicht te veranderen.\n Versleep de hoek te wijzigen.",
    "Нажмите на эту иконку, чтобы изменить позицию камеры.\n Нажмите на экран и перетащите, чтобы изменить угол "
    "обзора.",
    "Tippen Sie auf dieses Symbol, um die Kameraansicht.\n Tippen und ziehen Sie, um den Winkel zu ändern.",
    "이 아이콘을 눌러 카메라 보기를 변경합니다.\n각도를 변경하려면 터치하고 드래그합니다.",
    "カメラビューを変更するには、このアイコンをタップします。\n 角度を変更するには、タッチしてドラッグします。",
    "点击这个图标可更换摄像机视野。用触摸和拖动来改变视野角度",
    "اضغط على هذا الرمز لتغيير طريقة زاوية الكاميرا. \nالمس واسحب لتغيير الزاوية.",
};

// The other text of the CameraButton step, used for any sub-state except CameraFreeHandMode. Both
// share the same hand position and pulse, and neither shows an OK button, since the driver
// finishes the step by acting.
const InstructionHandler::Texts InstructionHandler::Help2{
    "Tap again to change the camera view.",
    "Appuyez à nouveau pour changer l’angle de la caméra.",
    "Vuelve a pulsar para cambiar la vista de cámara.",
    "Toque de novo para mudar o tipo de visão da camera.",
    "Tocca di nuovo per cambiare la visuale della telecamera.",
    "Tik opnieuw om cameraoverzicht te veranderen.",
    "Нажмите еще раз, чтобы изменить позицию камеры.",
    "Tippen Sie erneut, um die Kameraansicht.",
    "카메라 보기를 변경하려면 다시 누릅니다.",
    "カメラビューを変更するには、もう一度タップします。",
    "再次点击更换摄像机视野。",
    "اضغط مرة أخرى لتغيير طريقة عرض الكاميرا.",
};

// Belongs to the TimeForLevels step, where the hand nods beside the clock by half its own height
// (factor 5.0 times 0.1). The time meant is the GameTimerHandler countdown, which calls OnTimeOut
// at zero. The \n is part of the string, so each language carries its own line break, or none.
const InstructionHandler::Texts InstructionHandler::Help3{
    "Reach the destination before you run out \n of time.",
    "Atteindre la destination avant que votre temps \n soit écoulé.",
    "Llega a tu destino antes de que se agote el tiempo.",
    "Chegue ao destino antes do tempo terminar.",
    "Raggiungere la destinazione prima dello scadere del \n tempo.",
    "De bestemming voordat de tijd.",
    "Доберитесь до пункта назначения и уложитесь в\n указанное время.",
    "Das Ziel erreichen, bevor die Zeit abläuft.",
    "시간이 다 되기 전에 목적지에 도달하세요.",
    "時間前に目的地に到達してください。",
    "在时间倒数完毕前到达目的地。",
    "عليك الوصول إلى النهاية قبل انتهاء \nالوقت.",
};

// The general text of the SpeedLimit step, used unless mInsTrigger is SpeedTrigger; in that case
// Help11 takes its place with the same hand and movement.
const InstructionHandler::Texts InstructionHandler::Help4{
    "Watch out for the speed limit and drive \n responsibly.",
    "Attention à la limite de vitesse et conduire de façon \n responsable.",
    "Vigila el límite de velocidad y conduce de manera \n  responsable.",
    "Esteja atento aos limites de velocidade e conduza \n com responsabilidade.",
    "Attenzione al limite di velocità e guidare in modo \n responsabile.",
    "Kijk uit voor de snelheidslimiet en rijden op een \n verantwoorde manier.",
    "Соблюдайте ограничения скорости и тщательно следите\n за дорогой.",
    "Watch out für die Drehzahlgrenze und verantwortungsvoll.",
    "속도제한을 조심하고 책임적으로 운전하세요.",
    "制限速度を気をつけて責任をもって運転してください。",
    "请注意行驶速度限制和小心驾驶。",
    "كن منتبهاً لحد السرعة و تحمل المسئولية أثناء القيادة.",
};

// Shown in the Speed step. The promise of stars rests on the scoring: OnUpdatedXPValues pays only
// above 10 and up to the limit, and the stars come from XP thresholds. The Russian and German
// entries are each split over two literals without a comma between them, and each must stay one
// entry.
const InstructionHandler::Texts InstructionHandler::Help5{
    "Monitor the speed of the train and stay \n within the speed limit to earn 3 stars.",
    "Surveiller la vitesse du train, et de rester dans la \n limite de vitesse pour gagner 3 étoiles.",
    "Controla la velocidad del tren y permanece dentro \n del límite de velocidad para conseguir 3 estrellas.",
    "Monitorize a velocidade, se conseguir manter-se nos \n limites ganha 3 estrelas.",
    "Monitorare la velocità del treno e rimanere entro il \n  limite di velocità per guadagnare 3 stelle.",
    "Controleer de snelheid van de snelheid van de trein en in \n de snelheidsgrens bijverdienen 3 sterren.",
    "Внимательно отслеживайте скорость поезда и не превышайте \n максимально допустимую скорость, чтобы получить 3 "
    "звезды.",
    "Überwachung der Geschwindigkeit der Geschwindigkeit des Zuges \n und bleiben mit der Geschwindigkeitsbeschränkung "
    "zu verdienen 3 Sterne.",
    "기차 속도를 감시하면서 속도제한을 유지하면 별3개를 \n받습니다.",
    "列車の速度を監視しながら制限速度を維持した場合、\n 3つの星を受けます。",
    "请留意火车行驶速度限制，保持在限制内行驶就可获得3星奖励。",
    "راقب سرعة القطار ولا تتجاوز حد السرعة لتربح 3 نجمات.",
};

// Shown in the XpPoints step, where the hand moves towards a point raised by
// fDiffInMovementYDirection. With the default 100 and a hand 40 high, it travels 100 + 40 * 3.5 *
// 0.1 = 114 units up from its place and back.
const InstructionHandler::Texts InstructionHandler::Help6{
    "Track your XP here!",
    "Suivez votre XP ici!",
    "¡Haz un seguimiento de tus XP aquí!",
    "Veja o seu XP aqui!",
    "Traccia la tua XP qui!",
    "Track your XP hier!",
    "Здесь вы можете отслеживать количество баллов опыта!",
    "Verfolgen Sie Ihre XP hier!",
    "여기서XP를 추적합니다!",
    "ここでXPを追跡します！",
    "在此查询你的经验值！",
    "تتبع الـ XP الخاص بك من هنا!",
};

// Shown in the Accelration step while the hand slides 200 units up from AcclerationPos, as the
// driver should. There is no OK button: the step ends when OnAccelerometerSlider reads more than
// 0.5, so the wording has to ask for a real drag.
const InstructionHandler::Texts InstructionHandler::Help7{
    "Drag this slider up to accelerate the train.",
    "Déplacez le curseur vers le haut pour accélérer le train.",
    "Arrastra este deslizador para acelerar el tren.",
    "Arraste esta barra para acelerar o comboio.",
    "Trascina il cursore fino a accelerare il treno.",
    "Sleep de schuifregelaar tot bespoediging van de trein.",
    "Потяните этот ползунок вверх, чтобы ускорить поезд.",
    "Ziehen Sie diesen Schieberegler nach obenzu beschleunigen.",
    "이 슬라이더를 위로 끌면 기차 속도가 빨라집니다.",
    "このスライダーを上にドラッグすると、列車がより速くなります。",
    "拖拉滑块为火车加速。",
    "اسحب شريط التمرير هذا إلى الأعلي لزيادة سرعة القطار.",
};

// Shown in the Break step, which OnAccelerometerSlider opens right after Help7. The OK button is
// hidden if the step is drawn during GamePlay; drawn in another game state, it keeps the button.
const InstructionHandler::Texts InstructionHandler::Help8{
    "Touch and hold this button to stop the train.",
    "Touchez et maintenez ce bouton pour arrêter le train.",
    "Mantén pulsado este botón para detener el tren.",
    "Toque e segure este botão para parar o comboio.",
    "Tocca e tieni premuto questo pulsante per \n fermare il treno.",
    "Houd uw vinger op deze knop voor het stoppen van de trein.",
    "Нажмите и удерживайте эту кнопку, чтобы остановить поезд.",
    "Berühren und halten Sie diese Taste zum Anhalten des Zuges.",
    "이 버튼을 누르고 있으면 기차가 멎습니다.",
    "列車を停止するには、このボタンを押し続けます。",
    "触摸和按着这个按钮来停止火车。",
    "المس هذا الزر مع الاستمرار لإيقاف القطار.",
};

// Shown in the Horn step. The 250 in every language repeats the amount that OnHornClick adds, so a
// change to the bonus has to be made in all twelve entries as well. The bonus is paid only while a
// horn zone is open, hence the mention of the crossing.
const InstructionHandler::Texts InstructionHandler::Help9{
    "Use this to blow the Air Horn at the crossing and \n earn 250XP.",
    "Utilisez cette option pour klaxonner au croisement \n et gagner 250XP.",
    "Usa esto para tocar la bocina en el cruce y ganar \n250 XP.",
    "Use isto para tocar a Buzina nos cruzamentos e \n ganhe 250XP.",
    "Utilizzare questo per usare il clacson all'incrocio e\n guadagnare 250XP.",
    "Gebruik dit om uitblazen Horn op de kruising en verdien \n 250XP.",
    "Используйте эту иконку, чтобы использовать звуковой \n сигнал на переездах и заработать 250 баллов опыта.",
    "Verwenden Sie diese zu blasen die Luft Horn an der \n Kreuzung und verdienen 250XP.",
    "이것을 사용하면 교차점에서 경적이 울리고\n250XP를 받습니다.",
    "これを使用する場合は、交差点でエアホーンが鳴り、\n250XPを受け取ります。",
    "在轨道交叉口鸣汽笛就可赚取250经验值。",
    "استخدم هذا لإطلاق بوق الهواء عند المعبر واربح 250 XP.",
};

// Shown in the Reverse step with the pressing hand at ReversePos. Its pulse ignores the time
// scale, so the hand keeps moving even if game time is stopped behind the instruction.
const InstructionHandler::Texts InstructionHandler::Help10{
    "Use this button to Forward/Reverse",
    "Utilisez ce bouton pour faire marche\n avant / arrière.",
    "Usa este botón para avanzar/retroceder.",
    "Use este botão para andar para a \nFRENTE/Marcha Atrás",
    "Utilizzare questo pulsante per avanti / indietro.",
    "Gebruik deze knop om vooruit/achteruit.",
    "Используйте данную кнопку для изменения \n направления движения (вперед и назад).",
    "Verwenden Sie diese Schaltfläche, Vorwärts/Rückwärts.",
    "이 버튼을 사용하면 앞으로 나가거나 \n 역회전합니다.",
    "このボタンを使用している場合、前進または逆回転します。",
    "用这个按钮来向前或后退。",
    "استخدم هذا الزر للتحرك للأمام / للخلف.",
};

// Replaces Help4 in the SpeedLimit step when mInsTrigger is SpeedTrigger. The choice is made when
// the step is drawn, so the trigger has to be set before ChangeInstructionState runs.
const InstructionHandler::Texts InstructionHandler::Help11{
    "Keep an eye on the speed always!",
    "Toujours gardez un oeil sur la vitesse!",
    "¡Vigila siempre la velocidad!",
    "Mantenha-se sempre atento a velocidade!",
    "Tenete sempre d'occhio la velocità!",
    "Houd een oogje op de snelheid altijd!",
    "Всегда следите за скоростным режимом!",
    "Halten Sie ein Auge auf die \n Geschwindigkeit immer!",
    "언제나 속도를 주시하세요!",
    "いつも速度を注視してください！",
    "请时常注意行驶时速！",
    "دائماً اجعل السرعة تحت عينيك!",
};

// The ChangeDirection text for a swipe to the right. It is also the fallback: any sub-state other
// than ChangeDirection_Left brings up this text and a hand moving right, so the sub-state must be
// set before the step is drawn, as SetInstructionVisibleOnTrigger does.
const InstructionHandler::Texts InstructionHandler::Help12{
    "Swipe Right to direct train to Right direction",
    "Balayez vers la Droit pour diriger le train à droite.",
    "Desliza el dedo a la derecha para dirigir el tren \n a la derecha.",
    "Deslize para a Direita para mover o comboio \n para a direita.",
    "Scorri a destra per far andare il treno a destra.",
    "Veeg recht op rechtstreekse trein naar \n rechts richting.",
    "Проведите вправо, чтобы направить поезд в\n правую сторону.",
    "Streichen Sie nach rechts, direkte Zugverbindung \n nach rechts Richtung.",
    "오른쪽으로 스와이프 하면 기차가 \n 오른쪽으로 갑니다.",
    "右にスワイプすると列車が右に 移動します。",
    "向右滑动使火车右转。",
    "مرر ناحية اليمين لتوجيه القطار إلى اليمين.",
};

// The ChangeDirection text for ChangeDirection_Left. The same test picks both the words and the
// movement, so they agree: the hand glides one of its own widths to the left in a second, then
// starts again from its place.
const InstructionHandler::Texts InstructionHandler::Help13{
    "Swipe Left to direct train to left direction.",
    "Balayez vers la gauche pour diriger le train à gauche.",
    "Desliza el dedo a la izquierda para dirigir el tren \n a la izquierda.",
    "Deslize para a Esquerda para mover o comboio para \n a esquerda",
    "Scorri a sinistra per far andare il treno a sinistra.",
    "Schuif naar links om een rechtstreekse trein naar \n links richting.",
    "Проведите влево, чтобы направить поезд в левую сторону.",
    "Streichen Sie nach links, direkte Zugverbindungen \n nach links Richtung.        ",
    "왼쪽으로 스와이프 하면 기차가 \n 왼쪽으로 갑니다.",
    "左にスワイプすると列車が左に移動します。",
    "向左滑动使火车左转。",
    "مرر ناحية اليسار لتوجيه القطار إلى اليسار.",
};

// Shown in the Signals step, the one instruction that points at no control. The hand is put at
// NoInstructionPos without a movement of its own and keeps the picture of the step before, so the
// words alone have to carry the lesson.
const InstructionHandler::Texts InstructionHandler::Help14{
    "Watch out signals carefully and apply break to \n avoid crashing with other trains",
    "Méfiez-vous des signaux soigneusement et appliquer \n  frein pour éviter de s'écraser avec d'autres trains",
    "Cuidado con las señales cuidadosamente y aplicar los \n frenos para evitar chocar con otro tren",
    "Cuidado com os sinais de cuidado e aplicar freio para \n  evitar bater com outro trem",
    "Guardi fuori segnali con attenzione ed inserire il \n freno per evitare di schiantarsi con altro treno",
    "Kijk uit signalen zorgvuldig en breng de rem om te \n voorkomen dat crashen met andere trein",
    "Берегись сигналы тщательно и применять тормоза,\n чтобы избежать столкновения с другим поездом",
    "Schauen Sie Signale vorsichtig aus und gelten \n Bremse mit anderen Zug zu vermeiden Absturz",
    "주의 신호를보고 다른 열차와 충돌 \n 피하기 위해 브레이크를 적용",
    "慎重に信号を付けろや他の列車とのクラッシ\nュを避けるためにブレーキをかけます",
    "仔细观察输出信号，\n 并应用制动以避免与其他列车轰然",
    "احترس من إشارات بعناية وتطبيق \nالفرامل لتفادي تحطمها مع القطارات الأخرى",
};
