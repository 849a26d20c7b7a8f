<?xml version="1.0" encoding="UTF-8"?>
<!-- File list of the page folder: the main page, then every file of the folder. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:o="urn:schemas-microsoft-com:office:office"
    xmlns:str="http://exslt.org/strings" exclude-result-prefixes="str">
  <xsl:output method="xml" encoding="UTF-8" indent="yes"/>
  <xsl:param name="filename" select="'report'"/>

  <xsl:template match="/">
    <xml>
      <o:MainFile HRef="../{str:encode-uri($filename, true())}.htm"/>
      <o:File HRef="stylesheet.css"/>
      <o:File HRef="tabstrip.htm"/>
      <o:File HRef="sheet1.htm"/>
      <xsl:for-each select="ROOT/SESSION/QUESTIONS/question">
        <o:File HRef="sheet{position() + 1}.htm"/>
        <xsl:if test="normalize-space(@file) != ''"><o:File HRef="{str:encode-uri(@file, true())}"/></xsl:if>
        <xsl:if test="normalize-space(@cFile) != ''"><o:File HRef="{str:encode-uri(@cFile, true())}"/></xsl:if>
      </xsl:for-each>
      <o:File HRef="filelist.xml"/>
    </xml>
  </xsl:template>
</xsl:stylesheet>
