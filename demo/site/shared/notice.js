// A game's reminder as a desktop notification: the client grants pages of its
// own hosts at once and shows it at the tray, with this page's title.
document.getElementById('notify').addEventListener('click', async () => {
    const answer = await Notification.requestPermission();
    lorvaneLog.notificationPermission = answer;
    if (answer !== 'granted')
        return;
    const notice = new Notification('体力已恢复', { body: '快回来继续冒险吧！' });
    notice.onclick = () => { lorvaneLog.notificationClicked = true; };
});
