<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="scenery_sea" tilewidth="40" tileheight="40" tilecount="5" columns="5">
 <image source="scenery_sea.png" width="200" height="40"/>
</tileset>
